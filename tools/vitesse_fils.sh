#!/bin/bash
# The strong search on 1 and 2 threads (or the counts given) over the
# benchmark's search set at its fixed depths, cleared table: nodes per
# second (all threads' nodes) and time to depth (the whole set's time),
# and their ratios to one thread. Each count is run --repeat times and the
# best time kept. Wall-clock figures: run it on an idle machine with at
# least as many cores as the largest count.
#
#   tools/vitesse_fils.sh                 # 1 and 2 threads, build/bench_nelk
#   tools/vitesse_fils.sh --repeat 3 1 2 4
#   tools/vitesse_fils.sh --deeper 6 1 2  # the strong search 6 plies deeper
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
bench=${NELK_BENCH_BIN:-$racine/build/bench_nelk}
fois=1
plus=0
while [ "${1:-}" = --repeat ] || [ "${1:-}" = --deeper ]; do
  case $1 in
    --repeat) fois=${2:-} ;;
    --deeper) plus=${2:-} ;;
  esac
  shift $(($# < 2 ? 1 : 2))
done
case $plus in '' | *[!0-9]*) echo "vitesse_fils.sh: --deeper takes a number of plies" >&2; exit 2 ;; esac
case $fois in '' | *[!0-9]* | 0) echo "vitesse_fils.sh: --repeat takes a positive number" >&2; exit 2 ;; esac
comptes=("$@")
[ ${#comptes[@]} -gt 0 ] || comptes=(1 2)
for n in "${comptes[@]}"; do
  case $n in '' | *[!0-9]* | 0) echo "vitesse_fils.sh: thread counts are positive numbers" >&2; exit 2 ;; esac
done
[ -x "$bench" ] || { echo "vitesse_fils.sh: no $bench (build first)" >&2; exit 1; }
echo "cores: $(nproc); load average: $(cut -d' ' -f1-3 /proc/loadavg); strong search $plus plies deeper"

t1=
nps1=
printf '%8s %12s %12s %10s %10s\n' threads nodes time_s nps 'ratio t/nps'
for n in "${comptes[@]}"; do
  meilleur=
  for _ in $(seq "$fois"); do
    sortie=$("$bench" --search-only --threads "$n" --deeper "$plus")
    noeuds=$(sed -n 's/^strong search nodes (signature): //p' <<<"$sortie")
    temps=$(sed -n 's/^strong search time (s): //p' <<<"$sortie")
    if [ -z "$meilleur" ] || awk -v a="$temps" -v b="${meilleur#* }" 'BEGIN { exit (a + 0 < b + 0) ? 0 : 1 }'; then
      meilleur="$noeuds $temps"
    fi
  done
  noeuds=${meilleur% *}
  temps=${meilleur#* }
  nps=$(awk -v n="$noeuds" -v t="$temps" 'BEGIN { printf "%.0f", (t > 0 ? n / t : 0) }')
  [ -n "$t1" ] || { t1=$temps; nps1=$nps; }
  rapports=$(awk -v t1="$t1" -v t="$temps" -v p1="$nps1" -v p="$nps" \
    'BEGIN { printf "%.2f/%.2f", (t > 0 ? t1 / t : 0), (p1 > 0 ? p / p1 : 0) }')
  printf '%8s %12s %12s %10s %10s\n' "$n" "$noeuds" "$temps" "$nps" "$rapports"
done
