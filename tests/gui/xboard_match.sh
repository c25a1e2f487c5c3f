#!/bin/sh
# Plays Nelk against fairymax under the real xboard program, headless, and
# checks that every game ends with a result and that nobody made or claimed
# an illegal move, made a false claim, lost on time or crashed.
#
# Two matches of two games each (colours alternate): one from the initial
# position with the opening book, one from two set-up positions (White to
# move, then Black to move), which xboard sends through the edit commands.
#
# Usage: tests/gui/xboard_match.sh [path/to/nelk]
# Needs: xboard, xvfb (xvfb-run), xauth, fairymax (Debian packages).
# Environment: NELK_TC, the time control (default 0:06, 6 seconds for 40
# moves); NELK_GARDE=1 keeps the work directory.
set -u

RACINE=$(cd "$(dirname "$0")/../.." && pwd)
NELK=${1:-$RACINE/build/nelk}
TC=${NELK_TC:-0:06}
XBOARD=$(command -v xboard || echo /usr/games/xboard)
FAIRYMAX=$(command -v fairymax || echo /usr/games/fairymax)

for prog in "$NELK" "$XBOARD" "$FAIRYMAX"; do
    if [ ! -x "$prog" ]; then
        echo "missing program: $prog" >&2
        exit 2
    fi
done
if ! command -v xvfb-run >/dev/null; then
    echo "missing program: xvfb-run" >&2
    exit 2
fi
NELK=$(cd "$(dirname "$NELK")" && pwd)/$(basename "$NELK")

TRAVAIL=$(mktemp -d /tmp/nelk_xboard_XXXXXX)
mkdir -p "$TRAVAIL/home" "$TRAVAIL/livre" "$TRAVAIL/sans_livre"
if [ -f "$RACINE/book/nelkbiblio.txt" ]; then
    cp "$RACINE/book/nelkbiblio.txt" "$TRAVAIL/livre/"
fi
cat > "$TRAVAIL/positions.fen" <<'FIN'
r3k2r/ppp2ppp/2n1bn2/3qp3/3P4/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1
r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R b KQkq - 0 1
FIN

echec=0

# match NAME ENGINE_DIR [xboard options...]
match() {
    nom=$1
    dossier=$2
    shift 2
    echo "== $nom"
    HOME="$TRAVAIL/home" timeout 900 xvfb-run -a "$XBOARD" -noGUI \
        -fcp "$NELK" -fd "$dossier" -scp "$FAIRYMAX" -sd "$TRAVAIL/sans_livre" \
        -matchGames 2 -tc "$TC" -saveSettingsOnExit false -xexit -xponder \
        -soundProgram "" -debug -nameOfDebugFile "$TRAVAIL/$nom.debug" \
        -sgf "$TRAVAIL/$nom.pgn" "$@" > "$TRAVAIL/$nom.out" 2>&1
    statut=$?
    if [ $statut -ne 0 ]; then
        echo "xboard ended with status $statut" >&2
        echec=1
    fi
    pgn="$TRAVAIL/$nom.pgn"
    [ -f "$pgn" ] || : > "$pgn"
    grep -E '^\[(White|Black|Result) ' "$pgn"
    parties=$(grep -c '^\[Result ' "$pgn")
    finies=$(grep -cE '^\[Result "(1-0|0-1|1/2-1/2)"\]' "$pgn")
    if [ "$parties" -ne 2 ] || [ "$finies" -ne 2 ]; then
        echo "expected 2 games with a result, found $finies of $parties" >&2
        echec=1
    fi
    # The comment before each result says how the game ended.
    fins=$(grep -oE '\{[^}]*\} *(1-0|0-1|1/2-1/2|\*)' "$pgn")
    echo "$fins"
    if echo "$fins" | grep -qiE 'illegal|false|time|flag|forfeit|crash|exit|disconnect|abort|stall'; then
        echo "a game ended abnormally" >&2
        echec=1
    fi
    journal="$TRAVAIL/$nom.debug"
    # An engine refusing a move it was sent, xboard refusing an engine's
    # move or claim, a time forfeit, an engine that died.
    if grep -nE '<(first|second) *: *Illegal move ?: ?[a-h][1-8][a-h][1-8]' "$journal" ||
       grep -niE 'Illegal move "|false .*claim|wins on time|exited unexpectedly|crash' "$journal"; then
        echo "the debug log shows a fault" >&2
        echec=1
    fi
}

match depart "$TRAVAIL/livre"
match positions "$TRAVAIL/sans_livre" -lpf "$TRAVAIL/positions.fen" -lpi -1

if [ $echec -ne 0 ]; then
    echo "FAILED (files kept in $TRAVAIL)" >&2
    exit 1
fi
echo "OK"
if [ "${NELK_GARDE:-0}" = 1 ]; then
    echo "files kept in $TRAVAIL"
else
    rm -rf "$TRAVAIL"
fi
exit 0
