#!/bin/bash
# Records what Scid 4.7.4 sends to Nelk, once with Nelk registered as a UCI
# engine and once as an XBoard engine, by driving Scid under Xvfb with
# mouse clicks, and writes Scid's own engine log for each protocol.
#
# The session, in Scid's docked analysis window: the analysis is started,
# a game is entered by dragging pieces on the board (1.e4 d5 2.exd5 c6
# 3.dxc6 Nf6 4.Nf3 e6 5.Be2 Be7 6.O-O O-O 7.cxb7 Nc6 8.bxa8=Q, the queen
# chosen in Scid's promotion dialog), the promotion is taken back (left
# arrow key) and replaced by 8.bxc8=N, over UCI two lines are asked for
# (MultiPV 2), a new game is started (Ctrl+N, changes discarded), 1.d4 is
# entered, the analysis window is closed (Scid sends its quit then) and
# Scid is left through File, Exit.
#
# Scid reads its engines from ~/.scid4.7/config/engines.dat and rewrites
# ~/.scid4.7/log/engine1.log each time it starts the engine: HOME is a
# temporary folder, so nothing of the user's is read or changed. The
# clicks are at fixed places: Scid's default layout on a 1280x1024 screen
# (the board's a8 corner at 19,84, squares of 45 pixels).
#
# Usage: tests/gui/enregistre_scid.sh [path/to/nelk] [output folder]
# Writes scid_uci.log and scid_xboard.log (Scid's logs, engine output
# included) and scid_uci.txt and scid_xboard.txt (the lines Scid sent,
# with Nelk's uciok, readyok, bestmove and feature done=1 as "#<" lines,
# the body of a fixture of tests/fixtures/gui). Not run by CI.
# Needs: scid, xvfb, xdotool, imagemagick (Debian packages).

set -u
NELK=$(realpath "${1:-build/nelk}")
SORTIE=$(realpath "${2:-.}")
LIVRE=$(dirname "$(realpath "$0")")/../../book/nelkbiblio.txt
[ -x "$NELK" ] || { echo "no engine at $NELK"; exit 1; }
for p in /usr/games/scid Xvfb xdotool import; do
    command -v "$p" >/dev/null || { echo "missing: $p"; exit 77; }
done

TRAVAIL=$(mktemp -d /tmp/nelk-scid.XXXXXX)
XPID=""
fin() { [ -n "$XPID" ] && kill "$XPID" 2>/dev/null; rm -rf "$TRAVAIL"; }
trap fin EXIT

. "$(dirname "$0")/ecran.sh"
demarre_ecran "$TRAVAIL" 1280x1024

X0=19; Y0=84; C=45
centre() {
    local f=$(( $(printf '%d' "'${1:0:1}") - 97 )) r=$(( ${1:1:1} - 1 ))
    echo "$(( X0 + C * f + C / 2 )) $(( Y0 + C * (7 - r) + C / 2 ))"
}
clique() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
# A move dragged from square to square (Scid takes a click on a square as
# a move to it when one piece can go there, so clicks alone misfire).
coup() {
    xdotool mousemove $(centre "${1:0:2}") mousedown 1; sleep 0.2
    xdotool mousemove $(centre "${1:2:2}"); sleep 0.2
    xdotool mousemove $(centre "${1:2:2}") mouseup 1; sleep "${2:-3}"
}
touche() { clique 200 470 0.3; xdotool key "$1"; sleep "${2:-3}"; }

session() {
    local proto=$1 uci=$2
    local home="$TRAVAIL/$proto"
    mkdir -p "$home/.scid4.7/config" "$TRAVAIL/livre"
    cp "$LIVRE" "$TRAVAIL/livre/"
    cat > "$home/.scid4.7/config/engines.dat" <<EOF
engine {
  Name {Nelk}
  Cmd  $NELK
  Args --$proto
  Dir  $TRAVAIL/livre
  Elo  0
  Time 0
  URL  {}
  UCI $uci
  UCIoptions {}
}
EOF
    ( cd "$home" && HOME="$home" exec /usr/games/scid ) > "$home/scid.out" 2>&1 &
    local pid=$!
    sleep 6
    clique 334 178        # the tip of the day: Close
    clique 500 44         # the analysis tab, docked beside the notation
    clique 437 282 3      # start the analysis
    local m
    for m in e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 g1f3 e7e6 f1e2 f8e7 e1g1 e8g8 c6b7 b8c6 b7a8; do
        coup "$m"
    done
    clique 28 27 3        # promotion dialog: queen
    touche Left           # take it back
    coup b7c8 1
    clique 195 27 3       # promotion dialog: knight
    [ "$proto" = uci ] && clique 630 277 3   # MultiPV spin box: 2
    touche ctrl+n 1
    clique 655 601 3      # discard the changes
    coup d2d4 3
    clique 431 44 2       # close the analysis window
    import -window root "$SORTIE/scid_$proto.png"
    clique 20 15          # File
    clique 19 207 2       # Exit
    clique 451 386 2      # Yes, lose the game
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    kill "$pid" 2>/dev/null
    cp "$home/.scid4.7/log/engine1.log" "$SORTIE/scid_$proto.log"
    awk '/^Scid  : / { print substr($0, 9); next }
         /^Engine: (uciok|readyok|bestmove |move |feature done=1)/ { print "#< " substr($0, 9) }' \
        "$SORTIE/scid_$proto.log" > "$SORTIE/scid_$proto.txt"
    echo "scid $proto: $(grep -c . "$SORTIE/scid_$proto.txt") lines in $SORTIE/scid_$proto.txt"
}

session uci 1
session xboard 0
