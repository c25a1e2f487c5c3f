#!/bin/sh
# Plays Nelk against fairymax under the real xboard program, headless, and
# checks that every game ends with a result and that nobody made or claimed
# an illegal move, made a false claim, lost on time or crashed.
#
# Two matches (colours alternate): two games from the initial position with
# the opening book, and four games from set-up positions with castling
# rights and en-passant squares (White or Black to move), which xboard sends
# with setboard, both engines pondering; and two games with Nelk loaded as
# a UCI engine through the polyglot adapter. Then xboard is started in analysis
# mode for a few seconds and closed: Nelk's analysis lines must reach it,
# and Nelk must leave on "quit" by itself; once more on a mate in one, where
# the status lines xboard asks for must keep the depth of the lines shown.
#
# With --installe, Nelk as installed (the Debian package): xboard first
# registers the engines of its plugin folder, as in a new user's first
# session, which must list Nelk by the command its plugin file names; then
# only two games from the initial position are played, with Nelk loaded by
# its nickname "nelk" and started in an empty folder, so that the
# installed book must answer its first moves.
#
# Usage: tests/gui/xboard_match.sh [path/to/nelk | --installe]
# Needs: xboard, xvfb (xvfb-run), xauth, fairymax, polyglot (Debian packages).
# Environment: NELK_TC and NELK_INC, the time control (default 0:06 and
# 0.3: 6 seconds, plus 0.3 seconds a move); NELK_GARDE=1 keeps the work
# directory.
#
# Any loss on time fails the match, so the time control must leave room
# for a loaded machine. With 40 moves in 6 seconds and both engines
# pondering, Nelk (which spends a thirtieth of its clock a move) reaches
# its 40th move with about 1.6 s, and delays of some 75 ms a move would
# flag it. With an increment its clock settles near 30 times the increment
# less the delay of a move (7.5 s at 0.05 s of delay) and drains only if
# the delays pass the increment itself: a loss on time then means a fault,
# not a busy machine.
set -u

RACINE=$(cd "$(dirname "$0")/../.." && pwd)
INSTALLE=0
PLUGIN=/usr/share/games/plugins/xboard/nelk.eng
if [ "${1:-}" = --installe ]; then
    INSTALLE=1
    # The plugin file: its format line, the engine's command (the program
    # and its --xboard start), its variants.
    COMMANDE_PLUGIN=$(sed -n 2p "$PLUGIN" 2>/dev/null)
    NELK=${COMMANDE_PLUGIN%% *}
    NELK=${NELK:-$PLUGIN}
else
    NELK=${1:-$RACINE/build/nelk}
fi
TC=${NELK_TC:-0:06}
INC=${NELK_INC:-0.3}
# xboard starts polyglot by name for a UCI engine.
export PATH="$PATH:/usr/games"
XBOARD=$(command -v xboard || echo /usr/games/xboard)
FAIRYMAX=$(command -v fairymax || echo /usr/games/fairymax)

for prog in "$NELK" "$XBOARD" "$FAIRYMAX" "$(command -v polyglot)"; do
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
rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3
r3k2r/pp1nbppp/2p1pn2/q7/2PPp3/2N1PN2/PP2BPPP/R1BQK2R b KQkq d3 0 9
FIN

echec=0

# match NAME ENGINE_DIR GAMES [xboard options...]
match() {
    nom=$1
    dossier=$2
    parties_voulues=$3
    shift 3
    echo "== $nom"
    if [ $INSTALLE = 1 ]; then
        # xboard finds "~/.xboardrc" in the user's real home, not in HOME.
        set -- -settingsFile "$TRAVAIL/home/.xboardrc" -fe nelk "$@"
    else
        set -- -fcp "$NELK" "$@"
    fi
    HOME="$TRAVAIL/home" timeout 900 xvfb-run -a "$XBOARD" -noGUI "$@" \
        -fd "$dossier" -scp "$FAIRYMAX" -sd "$TRAVAIL/sans_livre" \
        -matchGames "$parties_voulues" -tc "$TC" -inc "$INC" -saveSettingsOnExit false -xexit \
        -soundProgram "" -debug -nameOfDebugFile "$TRAVAIL/$nom.debug" \
        -sgf "$TRAVAIL/$nom.pgn" > "$TRAVAIL/$nom.out" 2>&1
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
    if [ "$parties" -ne "$parties_voulues" ] || [ "$finies" -ne "$parties_voulues" ]; then
        echo "expected $parties_voulues games with a result, found $finies of $parties" >&2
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
       grep -niE 'Illegal move "|false .*claim|wins on time|exited unexpectedly|crash|tellusererror' "$journal"; then
        echo "the debug log shows a fault" >&2
        echec=1
    fi
}

if [ $INSTALLE = 1 ]; then
    # xboard registers the plugin folder's engines installed since it last
    # saved its settings (-saveDate 0: never) once it has run a game (one
    # that is over at once: Black is mated), and saves the list.
    echo "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1" > "$TRAVAIL/mat.fen"
    echo "== registering the installed engines"
    HOME="$TRAVAIL/home" timeout 120 xvfb-run -a "$XBOARD" -noGUI -saveDate 0 \
        -fcp "$FAIRYMAX" -scp "$FAIRYMAX" -matchGames 1 -lpf "$TRAVAIL/mat.fen" \
        -saveSettingsFile "$TRAVAIL/home/.xboardrc" -saveSettingsOnExit true -xexit \
        > "$TRAVAIL/enregistrement.out" 2>&1
    # xboard writes a command holding a blank between double quotes.
    if ! grep -qxF -e "$COMMANDE_PLUGIN" -e "\"$COMMANDE_PLUGIN\"" "$TRAVAIL/home/.xboardrc" 2>/dev/null; then
        # Without it "-fe nelk" names no engine and xboard would wait.
        echo "xboard's engine list does not hold $NELK (from $PLUGIN)" >&2
        echec=1
    else
        match installe "$TRAVAIL/sans_livre" 2 -xponder
        # Book moves come silently: the first move of the start position
        # is one of the book's, with no thinking line before it.
        if ! awk '/<first : [0-9]+ -?[0-9]+ [0-9]+ +[0-9]+ /{ exit 1 } /<first : move (e2e4|d2d4|c2c4|g1f3)$/{ ok = 1; exit } END { exit !ok }' "$TRAVAIL/installe.debug"; then
            echo "the installed book did not answer" >&2
            echec=1
        fi
    fi
else
    match depart "$TRAVAIL/livre" 2 -xponder
    match positions "$TRAVAIL/sans_livre" 4 -ponder -lpf "$TRAVAIL/positions.fen" -lpi -1
    match uci "$TRAVAIL/livre" 2 -fUCI -ponder
    # The set-ups went through setboard.
    if ! grep -q '>first : setboard ' "$TRAVAIL/positions.debug"; then
        echo "no setboard sent to Nelk" >&2
        echec=1
    fi

    # Analysis mode for a few seconds, then xboard is closed. A wrapper keeps
    # Nelk's exit status: 0 when it left on "quit", none if it was killed.
    cat > "$TRAVAIL/nelk_enveloppe.sh" <<FIN
#!/bin/sh
"$NELK"
echo \$? > "$TRAVAIL/statut_nelk"
FIN
    chmod +x "$TRAVAIL/nelk_enveloppe.sh"
    # analyse NAME SECONDS [xboard options...]
    analyse() {
        nom=$1
        duree=$2
        shift 2
        echo "== $nom"
        rm -f "$TRAVAIL/statut_nelk"
        cat > "$TRAVAIL/$nom.sh" <<FIN
"$XBOARD" -noGUI -fcp "$TRAVAIL/nelk_enveloppe.sh" -fd "$TRAVAIL/sans_livre" $* \
    -initialMode Analysis -saveSettingsOnExit false -soundProgram "" \
    -debug -nameOfDebugFile "$TRAVAIL/$nom.debug" > "$TRAVAIL/$nom.out" 2>&1 &
pid=\$!
sleep $duree
kill -INT \$pid
wait \$pid
sleep 2
FIN
        HOME="$TRAVAIL/home" timeout 120 xvfb-run -a sh "$TRAVAIL/$nom.sh"
        lignes=$(grep -cE '<first : [0-9]+ -?[0-9]+ [0-9]+ +[0-9]+  [a-h][1-8]' "$TRAVAIL/$nom.debug")
        echo "analysis lines: $lignes"
        if [ "$lignes" -lt 1 ] || ! grep -q '>first : analyze' "$TRAVAIL/$nom.debug"; then
            echo "no analysis from Nelk in xboard's log" >&2
            echec=1
        fi
        if ! grep -q '>first : quit' "$TRAVAIL/$nom.debug" ||
           [ "$(cat "$TRAVAIL/statut_nelk" 2>/dev/null)" != 0 ]; then
            echo "Nelk did not leave by itself on quit" >&2
            echec=1
        fi
    }
    analyse analyse 5

    # A mate in one: Nelk's lines at depths 2 and 3, then its search ends.
    # xboard asks for its status with "." every two seconds, and a depth in
    # stat01 below the last line's would make it clear its output window:
    # every stat01 after a line reports at least that line's depth.
    echo "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4" > "$TRAVAIL/mat_en_un.fen"
    analyse analyse_mat 7 -lpf "$TRAVAIL/mat_en_un.fen"
    journal="$TRAVAIL/analyse_mat.debug"
    if ! grep -qE '<first : [0-9]+ 9999 [0-9]+ +[0-9]+  h5f7' "$journal"; then
        echo "no mate line from Nelk's analysis" >&2
        echec=1
    fi
    etats=$(awk '
        /<first : [0-9]+ -?[0-9]+ [0-9]+ +[0-9]+  [a-h][1-8]/ { montree = $4 }
        /<first : stat01: / {
            n++
            if ($7 < montree) { print "stat01 depth " $7 " below the line shown at " montree > "/dev/stderr"; faux++ }
        }
        END { print n + 0; exit (faux > 0) }' "$journal")
    statut=$?
    echo "stat01 answers after the mate: $etats"
    if [ $statut -ne 0 ] || [ "$etats" -lt 1 ]; then
        echo "stat01 went below the depth shown, or never came" >&2
        echec=1
    fi
fi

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
