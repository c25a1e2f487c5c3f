#!/bin/bash
# Records what PyChess 1.0.3 sends to Nelk, once with Nelk registered as a
# UCI engine and once as an XBoard engine, by driving PyChess under Xvfb
# with the mouse and keyboard, and converts PyChess's own log.
#
# The session: Game, New Game (Ctrl+N) with a person as White and Nelk as
# Black, blitz 5 min, strength 20 (PyChess then sets Ponder on); the
# person plays 1.Nf3 g3 Bg2 O-O d3 (PyChess's own opening book answers for
# Nelk in the first 13 half-moves), takes d3 and its answer back (Actions,
# Offer Undo: Ctrl+Z), plays a3 h3 b3 a4 Kh2 (Nelk thinks from move 8 on,
# given the position where PyChess's book stopped). Then Game, New Game,
# From Custom Position, Paste FEN sets a position where White promotes (a
# second game and a second engine process, the first game staying open),
# bxa8=Q is played (the queen picked in PyChess's pop-up), and PyChess is
# left with Ctrl+Q, Close without Saving.
#
# PyChess reads its engines from ~/.config/pychess/engines.json and its
# settings from ~/.config/pychess/config (the tip of the day, sounds, the
# new game dialog's players and clock are set there); with --log-debug it
# writes every line to and from an engine in
# ~/.local/share/pychess/<date>.log, which tests/gui/journal_pychess.py turns
# into a fixture body. HOME and the XDG folders are temporary, so nothing of
# the user's is read or changed. The clicks are at fixed places: PyChess's
# default layout on a 1280x1024 screen without a window manager.
#
# Usage: tests/gui/enregistre_pychess.sh [path/to/nelk] [output folder] [uci|xboard]
# Writes pychess_<protocol>.log (PyChess's log) and pychess_<protocol>.txt
# (the body of a fixture of tests/fixtures/gui) and a screenshot taken
# before the quit. Not run by CI.
# Needs: pychess, xvfb, xdotool, imagemagick, python3 with tkinter.

set -u
NELK=$(realpath "${1:-build/nelk}")
SORTIE=$(realpath "${2:-.}")
ICI=$(dirname "$(realpath "$0")")
LIVRE=$ICI/../../book/nelkbiblio.txt
[ -x "$NELK" ] || { echo "no engine at $NELK"; exit 1; }
for p in /usr/games/pychess Xvfb xdotool import python3; do
    command -v "$p" >/dev/null || { echo "missing: $p"; exit 77; }
done

TRAVAIL=$(mktemp -d /tmp/nelk-pychess.XXXXXX)
XPID=""
# PyChess stops its engines with SIGSTOP when the quit dialog pauses the
# games, then fails to end them: the Nelk processes working in our folder
# are still there, stopped, after PyChess has gone.
fin() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/cwd" 2>/dev/null)" = "$TRAVAIL/livre" ] && kill -KILL "${p#/proc/}" 2>/dev/null
    done
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    rm -rf "$TRAVAIL"
}
trap fin EXIT

. "$(dirname "$0")/ecran.sh"
demarre_ecran "$TRAVAIL" 1280x1024

# Square centres: a8 at 404,185, squares of 39 pixels.
centre() { centre_case 404 185 390 "$1"; }
clique() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
coup() {
    clique $(centre "${1:0:2}") 0.4
    clique $(centre "${1:2:2}") "${2:-12}"
}

session() {
    local proto=$1
    local home="$TRAVAIL/$proto"
    mkdir -p "$home/.config/pychess" "$TRAVAIL/livre"
    cp "$LIVRE" "$TRAVAIL/livre/"
    cat > "$home/.config/pychess/engines.json" <<J
[{"name": "Nelk", "protocol": "$proto", "command": "$NELK", "args": ["--$proto"],
  "workingDirectory": "$TRAVAIL/livre", "recheck": true}]
J
    cat > "$home/.config/pychess/config" <<C
[General]
show_tip_at_startup = False
dont_show_externals_at_startup = True
usesounds = False
autosave = False
analyzer_check = False
inv_analyzer_check = False
online_egtb_check = False
whiteplayercombobox = 0
blackplayercombobox = 1
notimeradio = False
blitzradio = True

[FICS]

[ICC]
C
    ( cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
        exec /usr/games/pychess --log-debug --no-version-check ) > "$home/pychess.out" 2>&1 &
    local pid=$!
    sleep 20                  # PyChess checks its engines first
    xdotool key ctrl+n; sleep 3
    xdotool key Return; sleep 6   # the dialog's Start Game
    local m
    for m in g1f3 g2g3 f1g2 e1g1 d2d3; do coup "$m"; done
    xdotool key ctrl+z; sleep 5   # Offer Undo: the engine accepts
    for m in a2a3 h2h3 b2b3 a3a4 g1h2; do coup "$m" 15; done
    python3 -c '
import sys, tkinter as t
r = t.Tk(); r.withdraw(); r.clipboard_clear(); r.clipboard_append(sys.argv[1]); r.update()
r.after(20000, r.destroy); r.mainloop()' "r1bqkb1r/pP1npppp/5n2/8/8/8/PPPP1PPP/RNBQKBNR w KQkq - 1 5" &
    sleep 1
    clique 348 19 0.7         # Game
    xdotool mousemove 385 44; sleep 0.7   # New Game: its submenu opens
    xdotool mousemove 700 44; sleep 0.5
    clique 716 69 3           # From Custom Position
    clique 923 655 1          # Paste FEN
    clique 540 655 6          # Start Game
    coup b7a8 2
    clique 540 405 15         # promotion pop-up: Queen
    import -window root "$SORTIE/pychess_$proto.png"
    xdotool key ctrl+q; sleep 3
    clique 96 178 5           # Close without Saving
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    kill "$pid" 2>/dev/null
    local journal
    journal=$(ls -S "$home"/.local/share/pychess/*.log | head -1)
    cp "$journal" "$SORTIE/pychess_$proto.log"
    python3 "$ICI/journal_pychess.py" "$journal" > "$SORTIE/pychess_$proto.txt"
    echo "pychess $proto: $(grep -c . "$SORTIE/pychess_$proto.txt") lines in $SORTIE/pychess_$proto.txt"
}

case "${3:-both}" in
    uci) session uci ;;
    xboard) session xboard ;;
    *) session uci; session xboard ;;
esac
