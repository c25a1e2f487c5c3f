#!/bin/bash
# Plays Nelk against other engines under the real xboard program in its
# headless match mode, and prints for each opponent Nelk's wins, losses and
# draws, the Elo difference with its 95 % margin, and every fault (an
# illegal move or claim, a loss on time, an engine that died), taken from
# xboard's PGN file and its debug log.
#
# Every opening position of tools/ouvertures.fen is played twice, colours
# reversed: games 1 and 2 from the first position, 3 and 4 from the second,
# and so on (round again past the last one). No pondering. Each pair of
# games is a match of its own, so that an engine that dies or hangs costs
# only the rest of its pair: the next pair starts afresh.
#
#   tools/gauntlet.sh                                   # 2 games against each engine, 10 s + 0.1 s
#   tools/gauntlet.sh -g 40 -o "phalanx sjeng"          # 40 games against each of two
#   tools/gauntlet.sh -n "/path/to/nelk" -u -m 64       # Nelk through UCI, 64 MB of hash
#   tools/gauntlet.sh -m 64 -c 2 -o "glaurung toga"     # every engine on 2 threads
#   tools/gauntlet.sh -u -m 64 -o nelk -c 2:1            # Nelk on 2 threads against 1
#
# Options:
#   -n COMMAND   Nelk's command line (default: build/nelk)
#   -u           load Nelk as a UCI engine (through polyglot)
#   -m MB        hash size that xboard gives the engines ("memory" in
#                XBoard, "Hash" in UCI); default: none sent
#   -o ENGINES   opponents among fairymax hoichess sjeng phalanx gnuchess
#                glaurung toga stockfish nelk (default: the first five)
#   -a COMMAND   the command line of the opponent "nelk" (default: Nelk's,
#                as -n gives it); loaded as Nelk is, XBoard or (-u) UCI
#   -c N[:M]     threads: N for Nelk, M (default N) for the opponents;
#                default 1. xboard's -smpCores sends "cores N" to an XBoard
#                engine and, through polyglot, a UCI engine's Threads (or
#                Toga's "Number of Threads"); a different M is sent as
#                "cores M" after the opponent's "new" (for engines that
#                take it)
#   -g GAMES     games per opponent (default 2)
#   -j PAIRS     pairs of games played at once (default 1); count the
#                cores: a pair uses about as many as the engine thinking
#                has threads
#   -t CONTROL   xboard's -tc, minutes:seconds for the game (default 0:10)
#   -i SECONDS   increment per move (default 0.1)
#   -M MOVES     a conventional control instead: MOVES moves in the time
#                of -t, repeating, no increment (xboard's -mps)
#   -p FILE      opening positions, one FEN a line (default tools/ouvertures.fen)
#   -d DIR       keep the PGN, debug and output files in DIR
#   -N OPTIONS   engine options set in Nelk at the start of each match, as
#                xboard's -firstOptions takes them: "NAME=VALUE,NAME=VALUE"
#                (a check option is 1 or 0)
#   -A OPTIONS   the same for the opponents (xboard's -secondOptions)
#
# Exit status: 0 when Nelk made no fault and every game ended with a
# result or was lost to an opponent's death, 1 otherwise, 2 for a missing
# program or a bad option. The opponents' faults are counted and shown,
# never the score.
# Needs: xboard, xvfb (xvfb-run), xauth, polyglot and the engines (Debian
# packages fairymax hoichess sjeng phalanx gnuchess stockfish).
set -u

RACINE=$(cd "$(dirname "$0")/.." && pwd)
NELK=$RACINE/build/nelk
NELK_UCI=0
MEMOIRE=
ADVERSAIRES="fairymax hoichess sjeng phalanx gnuchess"
PARTIES=2
CADENCE=0:10
INCREMENT=0.1
COUPS_CONTROLE=
POSITIONS=$RACINE/tools/ouvertures.fen
GARDE=
OPTIONS_NELK=
OPTIONS_ADVERSAIRE=
NELK_ADVERSAIRE=
FILS=1
FILS_ADVERSAIRE=
JOBS=1

usage() {
    sed -n '/^# Options:/,/^# Exit/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}
while getopts "n:um:o:a:c:j:g:t:i:M:p:d:N:A:h" opt; do
    case $opt in
        n) NELK=$OPTARG ;;
        u) NELK_UCI=1 ;;
        m) MEMOIRE=$OPTARG ;;
        o) ADVERSAIRES=$OPTARG ;;
        a) NELK_ADVERSAIRE=$OPTARG ;;
        c) FILS=${OPTARG%%:*}; FILS_ADVERSAIRE=${OPTARG#*:} ;;
        j) JOBS=$OPTARG ;;
        g) PARTIES=$OPTARG ;;
        t) CADENCE=$OPTARG ;;
        i) INCREMENT=$OPTARG ;;
        M) COUPS_CONTROLE=$OPTARG ;;
        p) POSITIONS=$OPTARG ;;
        d) GARDE=$OPTARG ;;
        N) OPTIONS_NELK=$OPTARG ;;
        A) OPTIONS_ADVERSAIRE=$OPTARG ;;
        *) usage ;;
    esac
done
case $PARTIES in '' | *[!0-9]* | 0) echo "games: a positive number, not '$PARTIES'" >&2; exit 2 ;; esac
case $JOBS in '' | *[!0-9]* | 0) echo "pairs at once: a positive number, not '$JOBS'" >&2; exit 2 ;; esac
case $MEMOIRE in *[!0-9]*) echo "hash: a number of MB, not '$MEMOIRE'" >&2; exit 2 ;; esac
FILS_ADVERSAIRE=${FILS_ADVERSAIRE:-$FILS}
for f in "$FILS" "$FILS_ADVERSAIRE"; do
    case $f in '' | *[!0-9]* | 0) echo "threads: N or N:M, positive numbers, not '$f'" >&2; exit 2 ;; esac
done
case $COUPS_CONTROLE in *[!0-9]* | 0) echo "moves per control: a positive number, not '$COUPS_CONTROLE'" >&2; exit 2 ;; esac
# A conventional control: the time of -t for every MOVES moves, and no
# increment (xboard's -inc -1).
if [ -n "$COUPS_CONTROLE" ]; then
    INCREMENT=-1
    CONTROLE=(-mps "$COUPS_CONTROLE" -tc "$CADENCE" -inc -1)
else
    CONTROLE=(-tc "$CADENCE" -inc "$INCREMENT")
fi

# The Debian engines live in /usr/games; gnuchessu calls gnuchess by name,
# and xboard starts polyglot by name.
export PATH="$PATH:/usr/games"

# An opponent's xboard options: its command and protocol, one a line.
adversaire() {
    case $1 in
        fairymax | hoichess | sjeng | phalanx) printf '%s\n' -scp "$1" ;;
        gnuchess) printf '%s\n' -scp gnuchessu -sUCI ;;
        glaurung) printf '%s\n' -scp glaurung -sUCI ;;
        toga) printf '%s\n' -scp toga2 -sUCI ;;
        stockfish) printf '%s\n' -scp stockfish -sUCI ;;
        # Another Nelk, under a name of its own in the PGN tags, so that
        # the colours are told apart.
        nelk)
            printf '%s\n' -scp "$NELK_ADVERSAIRE" -sn "Nelk-adversaire"
            if [ $NELK_UCI = 1 ]; then echo -sUCI; fi
            ;;
        *) return 1 ;;
    esac
}
# The first word of a command line, made absolute when it is a relative
# path, which holds from where it was given.
absolu() {
    local mot=${1%% *}
    case $mot in
        */*) [ "${mot#/}" = "$mot" ] && { echo "$(pwd)/$1"; return; } ;;
    esac
    echo "$1"
}

manque=0
for prog in xboard xvfb-run polyglot; do
    command -v $prog >/dev/null || { echo "missing program: $prog" >&2; manque=1; }
done
NELK=$(absolu "$NELK")
NELK_ADVERSAIRE=$(absolu "${NELK_ADVERSAIRE:-$NELK}")
for adv in $ADVERSAIRES; do
    if ! adversaire "$adv" >/dev/null; then
        echo "unknown opponent: $adv" >&2
        manque=1
    else
        prog=$(adversaire "$adv" | sed -n 2p)
        prog=${prog%% *}
        [ -x "$prog" ] || command -v "$prog" >/dev/null || { echo "missing program: $prog" >&2; manque=1; }
    fi
done
premier_mot=${NELK%% *}
[ -x "$premier_mot" ] || command -v "$premier_mot" >/dev/null || { echo "missing program: $premier_mot" >&2; manque=1; }
[ -s "$POSITIONS" ] || { echo "no positions in $POSITIONS" >&2; manque=1; }
[ $manque = 0 ] || exit 2
POSITIONS=$(cd "$(dirname "$POSITIONS")" && pwd)/$(basename "$POSITIONS")
NB_POSITIONS=$(grep -c . "$POSITIONS")

TRAVAIL=$(mktemp -d /tmp/nelk_gauntlet_XXXXXX)
trap 'rm -rf "$TRAVAIL"' EXIT
mkdir -p "$TRAVAIL/home" "$TRAVAIL/nelk"

# A pair that outlasts its clocks (both sides' time for 200 moves each,
# plus a minute a game) has hung: it is stopped, its games counted.
LIMITE=$(echo "$CADENCE $INCREMENT 2 ${COUPS_CONTROLE:-0}" | awk '{
    n = split($1, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]
    if ($4 > 0) printf "%d", $3 * (2 * s * (int(200 / $4) + 1) + 60)
    else printf "%d", $3 * (2 * (s + 200 * $2) + 60) }')
case $LIMITE in '' | *[!0-9]* | 0) echo "time control: minutes:seconds and seconds, not '$CADENCE' '$INCREMENT'" >&2; exit 2 ;; esac

options_nelk=(-fcp "$NELK" -fn Nelk -fd "$TRAVAIL/nelk")
[ $NELK_UCI = 1 ] && options_nelk+=(-fUCI)
# "memory N" (or UCI's Hash) carries the hash size alone: no tablebase cache.
[ -n "$MEMOIRE" ] && options_nelk+=(-defaultHashSize "$MEMOIRE" -defaultCacheSizeEGTB 0)
[ -n "$OPTIONS_NELK" ] && options_nelk+=(-firstOptions "$OPTIONS_NELK")
# The opponent's options and threads. Polyglot hides a UCI engine's
# thread option from xboard, which cannot set it by name: only "cores"
# reaches it.
options_adversaire() {
    [ -n "$OPTIONS_ADVERSAIRE" ] && printf '%s\n' -secondOptions "$OPTIONS_ADVERSAIRE"
    # xboard sends "cores" before the init string, which can then change it
    # (polyglot passes it on as Threads).
    [ "$FILS_ADVERSAIRE" != "$FILS" ] && printf '%s\n' -secondInitString 'new\nrandom\ncores '"$FILS_ADVERSAIRE"'\n'
    return 0
}

echo "Nelk: $NELK$([ $NELK_UCI = 1 ] && echo ' (UCI)')$([ -n "$MEMOIRE" ] && echo ", hash $MEMOIRE MB")$([ -n "$OPTIONS_NELK" ] && echo ", options $OPTIONS_NELK"), threads: $FILS, opponents $FILS_ADVERSAIRE"
case " $ADVERSAIRES " in *" nelk "*) echo "Opponent nelk: $NELK_ADVERSAIRE" ;; esac
[ -n "$OPTIONS_ADVERSAIRE" ] && echo "Opponents' options: $OPTIONS_ADVERSAIRE"
echo "$PARTIES games per opponent at $([ -n "$COUPS_CONTROLE" ] && echo "$COUPS_CONTROLE moves in $CADENCE" || echo "$CADENCE + $INCREMENT s"), from $NB_POSITIONS positions ($(basename "$POSITIONS")), colours reversed"
printf '%-10s %5s %5s %5s %5s %7s %14s %7s\n' opponent games wins losses draws score "Elo" faults

# One pair of games, from the position of pair K, in folder DIR: an xboard
# match of its own. Uses the opponent's adv, dossier and options_adv.
joue_paire() {
    local k=$1 paire=$2 n pid debut mort essai
    n=$((PARTIES - k < 2 ? PARTIES - k : 2))
    mkdir -p "$paire"
    sed -n "$((k / 2 % NB_POSITIONS + 1))p" "$POSITIONS" > "$paire/position.fen"
    # A virtual display that failed to start (another program took it
    # first) is tried again.
    for essai in 1 2 3; do
        rm -f "$paire/parties.pgn" "$paire/xboard.debug"
        # In a process group of its own, so that all of it can be stopped.
        HOME="$TRAVAIL/home" setsid xvfb-run -a xboard -noGUI \
            "${options_nelk[@]}" "${options_adv[@]}" -sd "$dossier" \
            -matchGames "$n" "${CONTROLE[@]}" -xponder -smpCores "$FILS" \
            -lpf "$paire/position.fen" -lpi -2 -rewindIndex 2 \
            -saveSettingsOnExit false -xexit -soundProgram "" \
            -saveGameFile "$paire/parties.pgn" -debug -nameOfDebugFile "$paire/xboard.debug" \
            > "$paire/xboard.out" 2>&1 &
        pid=$!
        # xboard may keep running, and spin, once an engine has died: the
        # pair is stopped a few seconds after a death in the log, or when
        # it outlasts its clocks.
        debut=$SECONDS
        mort=
        while kill -0 $pid 2>/dev/null; do
            sleep 1
            if [ -z "$mort" ] && grep -qE 'pipex_exit|exited unexpectedly' "$paire/xboard.debug" 2>/dev/null; then
                mort=$SECONDS
            fi
            if ((SECONDS - debut > LIMITE)) || { [ -n "$mort" ] && ((SECONDS - mort > 5)); }; then
                kill -TERM -- -$pid 2>/dev/null
                sleep 2
                kill -KILL -- -$pid 2>/dev/null
                break
            fi
        done
        wait $pid
        grep -q 'Xvfb failed to start' "$paire/xboard.out" || break
        sleep $((essai + RANDOM % 3))
    done
}

fautes_nelk=0
for adv in $ADVERSAIRES; do
    dossier=$TRAVAIL/$adv
    mkdir -p "$dossier"
    mapfile -t options_adv < <(adversaire "$adv"; options_adversaire)
    : > "$dossier/parties.pgn"
    : > "$dossier/xboard.debug"
    : > "$dossier/xboard.out"
    # The pairs, JOBS at a time, each in a folder of its own.
    for ((k = 0; k < PARTIES; k += 2)); do
        while (($(jobs -rp | wc -l) >= JOBS)); do wait -n; done
        joue_paire "$k" "$TRAVAIL/paires/$adv/$k" &
        # xvfb-run -a takes the first free display: starts a moment apart
        # keep two pairs from taking the same one.
        [ "$JOBS" -gt 1 ] && sleep 2
    done
    wait
    for ((k = 0; k < PARTIES; k += 2)); do
        n=$((PARTIES - k < 2 ? PARTIES - k : 2))
        paire=$TRAVAIL/paires/$adv/$k
        # Every pair's games count in order: a game the pair did not play
        # gets an empty record, so that later games keep their colours.
        joues=0
        [ -f "$paire/parties.pgn" ] && joues=$(grep -c '^\[Result ' "$paire/parties.pgn")
        [ -f "$paire/parties.pgn" ] && cat "$paire/parties.pgn" >> "$dossier/parties.pgn"
        for ((j = joues; j < n; j++)); do
            printf '[White "%s"]\n[Result "none"]\n\n{not played: the pair stopped} none\n\n' \
                "$([ $((j % 2)) = 0 ] && echo Nelk || echo "$adv")" >> "$dossier/parties.pgn"
        done
        [ -f "$paire/xboard.debug" ] && cat "$paire/xboard.debug" >> "$dossier/xboard.debug"
        cat "$paire/xboard.out" >> "$dossier/xboard.out"
    done
    # The games: who had White, the result, how it ended (the comment
    # before the result). In a match xboard gives the first engine White in
    # odd games.
    awk -v adv="$adv" -v journal="$dossier/xboard.debug" \
        -v messages="$dossier/xboard.out" '
        # The engine a line of the log is about: xboard names Nelk "first"
        # and the opponent "second", or a message names the program (not
        # when the opponent is another Nelk).
        function moteur(l) {
            if (l ~ /first/) return "Nelk"
            if (l ~ /second/) return adv
            if (adv == "nelk") return "?"
            if (index(tolower(l), adv)) return adv
            if (index(tolower(l), "nelk")) return "Nelk"
            return "?"
        }
        /^\[White "/ { split($0, q, "\""); blanc_nom[n + 1] = q[2]; next }
        /^\[Result "/ { n++; split($0, q, "\""); res[n] = q[2]; next }
        /^\[/ { next }
        n { texte[n] = texte[n] " " $0 }
        END {
            g = p = nul = nf = fn = 0
            # The debug log: an engine refusing a move it was sent, xboard
            # refusing an engine move or claim, a time loss, an engine gone.
            # Nelk is xboard"s first engine.
            while ((getline l < journal) > 0) {
                if (l ~ /<(first|second) *: *Illegal move ?: ?[a-h][1-8][a-h][1-8]/ ||
                    l ~ /Illegal move "|[Ff]alse .*claim|wins on time|exited unexpectedly|[Cc]rash|tellusererror/) {
                    qui = moteur(l)
                    journal_faute[++nj] = "log: " substr(l, 1, 160) " (engine: " qui ")"
                    journal_qui[nj] = qui
                    if (l ~ /exited|[Cc]rash|tellusererror/) mort[qui] = 1
                }
            }
            # What xboard printed: an engine it could no longer talk to.
            while ((getline l < messages) > 0) {
                if (l ~ /[Ee]rror .*chess program|exited|[Cc]rash|[Kk]illed/) {
                    qui = moteur(l)
                    journal_faute[++nj] = "xboard: " substr(l, 1, 160) " (engine: " qui ")"
                    journal_qui[nj] = qui
                }
            }
            # A game left without result is the fault of the engine that
            # died, when only the opponent did.
            sans_resultat = mort[adv] && !mort["Nelk"] ? adv : "?"
            for (i = 1; i <= n; i++) {
                # Nelk has White: by the name xboard gives it, else by the order.
                blanc = blanc_nom[i] == "Nelk" || (blanc_nom[i] == "" && i % 2 == 1)
                r = res[i]
                # The comment before the result says how the game ended.
                c = ""
                if (match(texte[i], /\{[^}]*\} *(1-0|0-1|1\/2-1\/2|\*|none) *$/)) {
                    c = substr(texte[i], RSTART + 1); sub(/\}.*/, "", c)
                }
                if (r == "1/2-1/2") nul++
                else if (r == (blanc ? "1-0" : "0-1")) g++
                else if (r == "1-0" || r == "0-1") p++
                if (c ~ /[Ii]llegal|[Ff]alse|time|[Ff]orfeit|[Cc]rash|exit|[Dd]isconnect|[Aa]bort|[Ss]tall/ ||
                    (r != "1-0" && r != "0-1" && r != "1/2-1/2")) {
                    # The side that lost it, when one did; else nobody knows.
                    qui = r == "1-0" ? (blanc ? adv : "Nelk") : r == "0-1" ? (blanc ? "Nelk" : adv) : sans_resultat
                    faute[++nf] = sprintf("game %d (Nelk %s): %s {%s}, at fault: %s", i,
                                          blanc ? "White" : "Black", r == "" ? "no result" : r, c, qui)
                    fn += qui != adv
                }
            }
            for (j = 1; j <= nj; j++) {
                faute[++nf] = journal_faute[j]
                fn += journal_qui[j] != adv
            }
            total = g + p + nul
            s = total ? (g + nul / 2) / total : 0
            if (total == 0) { elo = "-" }
            else if (s <= 0 || s >= 1) { elo = s <= 0 ? "-inf" : "+inf" }
            else {
                # 95 % margin from the spread of the game results.
                v = (g * (1 - s) ^ 2 + p * s ^ 2 + nul * (0.5 - s) ^ 2) / total
                m = 1.96 * sqrt(v / total)
                e = -400 * log(1 / s - 1) / log(10)
                bas = s - m; haut = s + m
                eb = bas <= 0 ? "" : -400 * log(1 / bas - 1) / log(10)
                eh = haut >= 1 ? "" : -400 * log(1 / haut - 1) / log(10)
                marge = (eb == "" || eh == "") ? "inf" : sprintf("%.0f", (eh - eb) / 2)
                elo = sprintf("%+.0f +/- %s", e + 0 == 0 ? 0 : e, marge)
            }
            printf "%-10s %5d %5d %5d %5d %6.1f%% %14s %7d\n", adv, total, g, p, nul, 100 * s, elo, nf
            for (i = 1; i <= nf; i++) print "    " faute[i]
            exit fn > 0
        }' "$dossier/parties.pgn" || fautes_nelk=1
done

if [ -n "$GARDE" ]; then
    mkdir -p "$GARDE"
    for adv in $ADVERSAIRES; do cp -r "$TRAVAIL/$adv" "$GARDE/"; done
    echo "files in $GARDE"
fi
if [ $fautes_nelk != 0 ]; then
    echo "FAULTS: Nelk made a fault or a match did not finish" >&2
    exit 1
fi
exit 0
