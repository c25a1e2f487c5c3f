#!/bin/bash
# Measures one of Nelk's playing levels: Nelk with UCI_LimitStrength on at
# a given UCI_Elo plays Stockfish held to its own UCI_Elo, both as UCI
# engines through polyglot under the real xboard (tools/gauntlet.sh plays
# the games: every opening of tools/ouvertures.fen twice, colours
# reversed, no pondering, 16 MB of hash each), and prints the score, the
# Elo difference with its 95 % margin, and the Elo it gives the level on
# Stockfish's scale (Stockfish's UCI_Elo plus the difference).
#
#   tools/calibre.sh -e 1500 -g 40                  # the level 1500, 40 games at 60 s + 0.6 s
#   tools/calibre.sh -e 2000 -s 1800 -g 100 -d /tmp/c2000
#   tools/calibre.sh -e 1200 -g 2 -t 0:10 -i 0.1    # a quick check that it runs
#
# Options:
#   -e ELO       Nelk's UCI_Elo (required)
#   -s ELO       Stockfish's UCI_Elo (default: Nelk's, raised to the lowest
#                Stockfish takes)
#   -g GAMES     games (default 20)
#   -t CONTROL   minutes:seconds a game (default 1:00)
#   -i SECONDS   increment per move (default 0.6)
#   -n PROGRAM   Nelk's binary (default: build/nelk)
#   -p FILE      opening positions (default tools/ouvertures.fen)
#   -d DIR       keep the PGN, debug and output files in DIR
#
# Exit status: 0 when the games were played without a fault of Nelk's and
# both engines were given their level; 1 otherwise; 2 for a bad option or
# a missing program.
set -u

RACINE=$(cd "$(dirname "$0")/.." && pwd)
NELK=$RACINE/build/nelk
ELO=
ELO_SF=
PARTIES=20
CADENCE=1:00
INCREMENT=0.6
POSITIONS=$RACINE/tools/ouvertures.fen
GARDE=

usage() {
    sed -n '/^# Options:/,/^# Exit/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}
while getopts "e:s:g:t:i:n:p:d:h" opt; do
    case $opt in
        e) ELO=$OPTARG ;;
        s) ELO_SF=$OPTARG ;;
        g) PARTIES=$OPTARG ;;
        t) CADENCE=$OPTARG ;;
        i) INCREMENT=$OPTARG ;;
        n) NELK=$OPTARG ;;
        p) POSITIONS=$OPTARG ;;
        d) GARDE=$OPTARG ;;
        *) usage ;;
    esac
done
export PATH="$PATH:/usr/games"
command -v stockfish >/dev/null || { echo "missing program: stockfish" >&2; exit 2; }
case $NELK in /*) ;; *) NELK="$(pwd)/$NELK" ;; esac
[ -x "$NELK" ] || { echo "missing program: $NELK" >&2; exit 2; }

# The ranges of UCI_Elo, as each engine announces it.
plage() {
    printf 'uci\nquit\n' | timeout 20 "$@" 2>/dev/null |
        sed -n 's/^option name UCI_Elo type spin default [0-9]* min \([0-9]*\) max \([0-9]*\).*/\1 \2/p'
}
read -r MIN_NELK MAX_NELK < <(plage "$NELK" --uci)
read -r MIN_SF MAX_SF < <(plage stockfish)
[ -n "${MIN_NELK:-}" ] || { echo "$NELK announces no UCI_Elo" >&2; exit 2; }
[ -n "${MIN_SF:-}" ] || { echo "stockfish announces no UCI_Elo" >&2; exit 2; }
case $ELO in '' | *[!0-9]*) echo "-e: Nelk's UCI_Elo, from $MIN_NELK to $MAX_NELK" >&2; usage ;; esac
if [ "$ELO" -lt "$MIN_NELK" ] || [ "$ELO" -gt "$MAX_NELK" ]; then
    echo "-e: Nelk's UCI_Elo is from $MIN_NELK to $MAX_NELK, not $ELO" >&2
    exit 2
fi
if [ -z "$ELO_SF" ]; then
    ELO_SF=$ELO
    [ "$ELO_SF" -lt "$MIN_SF" ] && ELO_SF=$MIN_SF
    [ "$ELO_SF" -gt "$MAX_SF" ] && ELO_SF=$MAX_SF
fi
case $ELO_SF in '' | *[!0-9]*) echo "-s: Stockfish's UCI_Elo, from $MIN_SF to $MAX_SF" >&2; exit 2 ;; esac
if [ "$ELO_SF" -lt "$MIN_SF" ] || [ "$ELO_SF" -gt "$MAX_SF" ]; then
    echo "-s: Stockfish's UCI_Elo is from $MIN_SF to $MAX_SF, not $ELO_SF" >&2
    exit 2
fi

DOSSIER=${GARDE:-$(mktemp -d /tmp/nelk_calibre_XXXXXX)}
[ -z "$GARDE" ] && trap 'rm -rf "$DOSSIER"' EXIT
mkdir -p "$DOSSIER"

echo "Nelk at UCI_Elo $ELO against Stockfish at UCI_Elo $ELO_SF, $PARTIES games at $CADENCE + $INCREMENT s"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
"$RACINE/tools/gauntlet.sh" -n "$NELK --uci" -u -m 16 -o stockfish -g "$PARTIES" -t "$CADENCE" -i "$INCREMENT" \
    -p "$POSITIONS" -d "$DOSSIER" \
    -N "UCI_LimitStrength=1,UCI_Elo=$ELO" -A "UCI_LimitStrength=1,UCI_Elo=$ELO_SF" > "$DOSSIER/gauntlet.txt" 2>&1
statut=$?
[ $statut = 2 ] && { cat "$DOSSIER/gauntlet.txt" >&2; exit 2; }
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

# Both engines got their level: xboard's log shows each option it sent
# to each engine's polyglot, which passes it on as a setoption.
journal=$DOSSIER/stockfish/xboard.debug
niveaux=1
for moteur in first second; do
    valeur=$([ $moteur = first ] && echo "$ELO" || echo "$ELO_SF")
    for option in "UCI_LimitStrength=1" "UCI_Elo=$valeur"; do
        if ! grep -q ">$moteur *: *option $option\$" "$journal" 2>/dev/null; then
            echo "the $moteur engine was not sent \"option $option\"" >&2
            niveaux=0
        fi
    done
done

# The gauntlet's row for Stockfish: games, wins, losses, draws, score and
# the Elo difference ("+35 +/- 120", or an unbounded one), then its faults.
ligne=$(grep '^stockfish ' "$DOSSIER/gauntlet.txt")
if [ -z "$ligne" ]; then
    cat "$DOSSIER/gauntlet.txt" >&2
    exit 1
fi
read -r _ jouees gains pertes nulles score diff _ marge _ <<< "$ligne"
echo "games $jouees: $gains won, $pertes lost, $nulles drawn; score $score"
case $diff in
    [+-][0-9]*)
        if [ "$marge" = inf ]; then
            echo "Elo difference $diff (margin unbounded)"
        else
            echo "Elo difference $diff +/- $marge (95 %)"
        fi
        echo "level $ELO measured at $((ELO_SF + diff)) on Stockfish's UCI_Elo scale"
        ;;
    *) echo "Elo difference $diff: a score of 0 or 100 % bounds nothing, try another -s" ;;
esac
sed -n '/^    /p' "$DOSSIER/gauntlet.txt"
[ -n "$GARDE" ] && echo "files in $DOSSIER"
[ $niveaux = 1 ] && [ $statut = 0 ]
