#!/bin/bash
# Losses on time of the strong search under the real xboard: Nelk (with
# "memory 16", so that the strong search plays) against an opponent at
# 1 s + 0.01 s and at 40 moves in 5 s repeating, started as "nelk --xboard"
# and as "nelk --uci" through polyglot, through tools/gauntlet.sh. Counts,
# for each setting, the games Nelk lost on time (xboard's result comment
# "... wins on time", "... loses on time" or "forfeits on time") and the
# opponent's, Nelk's lowest clock when asked to move (the least "time" that
# xboard sent it, the increment of the last move included), and prints the
# machine's load average before and after.
#
#   tools/horloge.sh                  # 10 games per setting against fairymax
#   tools/horloge.sh -g 100 -d /tmp/h # the full runs, files kept in /tmp/h
#
# Options:
#   -g GAMES     games per setting (default 10)
#   -n PROGRAM   Nelk's binary (default: build/nelk)
#   -o ENGINE    the opponent, as tools/gauntlet.sh names it (default fairymax)
#   -s SETTINGS  among xb-inc xb-mps uci-inc uci-mps (default: all four)
#   -d DIR       keep every setting's files in DIR/<setting>
#
# Exit status: 0 when Nelk lost no game on time, 1 otherwise, 2 for a bad
# option or a missing program (tools/gauntlet.sh's checks).
set -u

RACINE=$(cd "$(dirname "$0")/.." && pwd)
NELK=$RACINE/build/nelk
PARTIES=10
ADVERSAIRE=fairymax
REGLAGES="xb-inc xb-mps uci-inc uci-mps"
GARDE=

usage() {
    sed -n '/^# Options:/,/^# Exit/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}
while getopts "g:n:o:s:d:h" opt; do
    case $opt in
        g) PARTIES=$OPTARG ;;
        n) NELK=$OPTARG ;;
        o) ADVERSAIRE=$OPTARG ;;
        s) REGLAGES=$OPTARG ;;
        d) GARDE=$OPTARG ;;
        *) usage ;;
    esac
done
case $NELK in /*) ;; *) NELK="$(pwd)/$NELK" ;; esac

DOSSIER=${GARDE:-$(mktemp -d /tmp/nelk_horloge_XXXXXX)}
[ -z "$GARDE" ] && trap 'rm -rf "$DOSSIER"' EXIT
mkdir -p "$DOSSIER"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
pertes_nelk=0
printf '%-8s %-22s %5s %12s %16s %14s\n' setting control games "Nelk on time" "opponent on time" "lowest clock"
for r in $REGLAGES; do
    case $r in
        xb-*) options=(-n "$NELK --xboard") ;;
        uci-*) options=(-n "$NELK --uci" -u) ;;
        *) echo "unknown setting: $r" >&2; exit 2 ;;
    esac
    case $r in
        *-inc) options+=(-t 0:01 -i 0.01); cadence="1 s + 0.01 s" ;;
        *-mps) options+=(-t 0:05 -M 40); cadence="40 moves in 5 s" ;;
        *) echo "unknown setting: $r" >&2; exit 2 ;;
    esac
    "$RACINE/tools/gauntlet.sh" "${options[@]}" -m 16 -o "$ADVERSAIRE" -g "$PARTIES" \
        -d "$DOSSIER/$r" > "$DOSSIER/$r.txt" 2>&1
    statut=$?
    [ $statut = 2 ] && { cat "$DOSSIER/$r.txt" >&2; exit 2; }
    pgn=$DOSSIER/$r/$ADVERSAIRE/parties.pgn
    # Each game: who had White, the result and the comment before it; a
    # loss on time is the loser's.
    read -r jouees nelk adv < <(awk '
        /^\[White "/ { split($0, q, "\""); blanc[n + 1] = tolower(q[2]) ~ /nelk/; next }
        /^\[Result "/ { n++; split($0, q, "\""); res[n] = q[2]; next }
        /^\[/ { next }
        n { texte[n] = texte[n] " " $0 }
        END {
            j = tn = ta = 0
            for (i = 1; i <= n; i++) {
                if (res[i] != "1-0" && res[i] != "0-1" && res[i] != "1/2-1/2") continue
                j++
                c = ""
                if (match(texte[i], /\{[^}]*\} *(1-0|0-1|1\/2-1\/2) *$/)) c = substr(texte[i], RSTART)
                if (c !~ /on time/) continue
                nelk_perd = (res[i] == "1-0") != blanc[i]
                if (res[i] == "1/2-1/2") continue
                if (nelk_perd) tn++; else ta++
            }
            print j, tn, ta
        }' "$pgn" 2>/dev/null || echo "0 0 0")
    # xboard's "time" is in centiseconds; Nelk is its first engine.
    plus_bas=$(awk '$2 == ">first" && $4 == "time" && (m == "" || $5 < m) { m = $5 }
        END { if (m == "") print "-"; else printf "%.2f s", m / 100 }' \
        "$DOSSIER/$r/$ADVERSAIRE/xboard.debug" 2>/dev/null)
    printf '%-8s %-22s %5s %12s %16s %14s\n' "$r" "$cadence" "${jouees:-0}" "${nelk:-0}" "${adv:-0}" "${plus_bas:--}"
    [ "${nelk:-0}" != 0 ] && pertes_nelk=1
    # Any other fault the gauntlet saw (a death, an illegal move) is shown.
    [ $statut != 0 ] && sed -n '/^    /p' "$DOSSIER/$r.txt" | head -5
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -n "$GARDE" ] && echo "files in $DOSSIER"
exit $pertes_nelk
