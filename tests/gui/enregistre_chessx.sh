#!/bin/bash
# Records what ChessX 1.4.6 sends to Nelk, once with Nelk registered as a
# UCI engine and once as a WinBoard engine, by driving ChessX under Xvfb
# with mouse clicks, and writes ChessX's own engine log for each protocol.
#
# The session: the Analysis 1 window is opened and its engine started
# (Analyze), Game, Auto Respond is switched on (3 s a move, the Move
# Interval), and the person plays White by dragging pieces: 1.Nf3 g3 Bg2
# O-O (moves a reply can hardly stop), Nelk answering each move. Two half-moves are taken back with
# the left arrow key (ChessX then leaves Auto Respond and quits the
# engine); the analysis and Auto Respond are started again (a new engine
# process) and d3 is played instead. Then Edit, Setup position, Paste FEN
# sets a position where White promotes, bxa8=Q is played (the queen picked
# in ChessX's promotion pop-up), Game, New starts a new game (the old one
# discarded), 1.e4 is played and ChessX is left through File, Quit.
#
# ChessX reads its engines from ~/.config/chessx/chessx.ini (group
# [Engines], keys N\Name, Command, Options, Directory, Protocol = UCI or
# WinBoard, Logging = true) and, with Logging, writes every line to and
# from the engine to ~/.local/share/chessx/chessx/data/log/<Name>.log,
# rewritten at each engine start: HOME and the XDG folders are temporary,
# so nothing of the user's is read or changed. The clicks are at fixed
# places: ChessX's default layout on a 1280x1024 screen, the main window
# resized to 1280x1000 and the Analysis 1 window floating at 700,640 (no
# window manager runs). The FEN goes to the clipboard through Tk.
#
# Usage: tests/gui/enregistre_chessx.sh [path/to/nelk] [output folder] [uci|xboard]
# Writes chessx_uci.log and chessx_xboard.log (the engine logs of both
# processes, engine output included) and chessx_uci.txt and
# chessx_xboard.txt (the lines ChessX sent, Nelk's uciok, readyok,
# bestmove, move and feature done=1 as "#<" lines, "#@ restart" where
# ChessX started a new engine: the body of a fixture of
# tests/fixtures/gui). Not run by CI.
# Needs: chessx, xvfb, xdotool, imagemagick, python3 with tkinter.

set -u
NELK=$(realpath "${1:-build/nelk}")
SORTIE=$(realpath "${2:-.}")
LIVRE=$(dirname "$(realpath "$0")")/../../book/nelkbiblio.txt
[ -x "$NELK" ] || { echo "no engine at $NELK"; exit 1; }
for p in /usr/games/chessx Xvfb xdotool import python3; do
    command -v "$p" >/dev/null || { echo "missing: $p"; exit 77; }
done

TRAVAIL=$(mktemp -d /tmp/nelk-chessx.XXXXXX)
XPID=""
fin() { [ -n "$XPID" ] && kill "$XPID" 2>/dev/null; rm -rf "$TRAVAIL"; }
trap fin EXIT

. "$(dirname "$0")/ecran.sh"
demarre_ecran "$TRAVAIL" 1280x1024

# Square centres: a8 at 378,368, squares of 43.9 pixels.
centre() { centre_case 378 368 439 "$1"; }
clique() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
coup() {
    xdotool mousemove $(centre "${1:0:2}") mousedown 1; sleep 0.2
    xdotool mousemove $(centre "${1:2:2}"); sleep 0.2
    xdotool mousemove $(centre "${1:2:2}") mouseup 1; sleep "${2:-8}"
}
analyse_et_reponse() {
    clique 1214 675 3     # Analyze: starts the engine
    clique 149 10 0.7     # Game
    clique 200 238 2      # Auto Respond
    clique 213 365 2      # its time dialog: OK
}

session() {
    local proto=$1 protocole=$2
    local home="$TRAVAIL/$proto"
    local journal="$home/.local/share/chessx/chessx/data/log/Nelk.log"
    mkdir -p "$home/.config/chessx" "$TRAVAIL/livre"
    cp "$LIVRE" "$TRAVAIL/livre/"
    cat > "$home/.config/chessx/chessx.ini" <<EOF
[%General]
onlineVersionCheck=false
onlineTablebases=false
BuiltinDbInstalled=true

[Engines]
0\\Name=Nelk
0\\Command=$NELK
0\\Options=--$proto
0\\Directory=$TRAVAIL/livre
0\\Protocol=$protocole
0\\Logging=true
EOF
    ( cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
        exec /usr/games/chessx ) > "$home/chessx.out" 2>&1 &
    local pid=$!
    sleep 8
    xdotool windowsize "$(xdotool search --name ' - ChessX$' | head -1)" 1280 1000
    sleep 1
    clique 100 15         # View
    clique 140 440 1.5    # Analysis 1: opens squeezed in a corner
    clique 128 10 1.5     # its float button: a window of its own
    local a
    a=$(xdotool search --name '^Analysis 1$' | head -1)
    xdotool windowsize "$a" 560 330; xdotool windowmove "$a" 700 640; sleep 1
    analyse_et_reponse
    local m
    for m in g1f3 g2g3 f1g2 e1g1; do coup "$m"; done
    xdotool key Left; sleep 3; xdotool key Left; sleep 4
    cp "$journal" "$TRAVAIL/$proto-1.log"
    analyse_et_reponse
    coup d2d3
    python3 -c '
import sys, tkinter as t
r = t.Tk(); r.withdraw(); r.clipboard_clear(); r.clipboard_append(sys.argv[1]); r.update()
r.after(20000, r.destroy); r.mainloop()' "r1bqkb1r/pP1npppp/5n2/8/8/8/PPPP1PPP/RNBQKBNR w KQkq - 1 5" &
    sleep 1
    clique 57 10 0.7      # Edit
    clique 122 188 2      # Setup position
    clique 585 842 1      # Paste FEN
    # OK: where it is depends on whether the piece palette was laid out;
    # a click beside it lands on blank space.
    clique 448 842 1; clique 492 842 4
    coup b7a8 2
    clique 412 409 8      # promotion pop-up: queen
    clique 149 10 0.7     # Game
    clique 168 34 2       # New
    clique 852 720 4      # the game's tags dialog: Discard
    coup e2e4
    import -window root "$SORTIE/chessx_$proto.png"
    clique 19 10          # File
    clique 45 313 3       # Quit
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    kill "$pid" 2>/dev/null
    { cat "$TRAVAIL/$proto-1.log"; echo "#@ restart"; cat "$journal"; } > "$SORTIE/chessx_$proto.log"
    awk '/^<-- / { print substr($0, 5); next }
         /^#@ restart$/ { print; next }
         /^--> (uciok|readyok|bestmove |move |feature done=1)/ { print "#< " substr($0, 5) }' \
        "$SORTIE/chessx_$proto.log" > "$SORTIE/chessx_$proto.txt"
    grep -q "RNBQ1RK1 b" "$SORTIE/chessx_$proto.txt" || echo "chessx $proto: no castle (an engine reply prevented it)"
    grep -q "Q1bqkb1r/p2npppp" "$SORTIE/chessx_$proto.txt" || echo "chessx $proto: no promotion"
    echo "chessx $proto: $(grep -c . "$SORTIE/chessx_$proto.txt") lines in $SORTIE/chessx_$proto.txt"
}

# Which sessions: "uci", "xboard" or both (the default).
case "${3:-both}" in
    uci) session uci UCI ;;
    xboard) session xboard WinBoard ;;
    *) session uci UCI; session xboard WinBoard ;;
esac
