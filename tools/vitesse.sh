#!/bin/bash
# The speed figures of doc/searches.md, for both
# searches: nodes per second and time over the benchmark's search set at
# its fixed depths (cleared table), and the depth each search completes in
# one second at the console, from the start and from a middle game (the
# benchmark's "kiwipete"). Wall-clock figures: run it on an idle machine.
#
#   tools/vitesse.sh                  # uses build/bench_nelk and build/nelk
#   tools/vitesse.sh --repeat 3       # each one-second search three times
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
bench=$racine/build/bench_nelk
nelk=$racine/build/nelk
fois=1
while [ $# -gt 0 ]; do
  case "$1" in
    --repeat) fois=${2:-}; shift $(($# < 2 ? 1 : 2)) ;;
    *) echo "usage: tools/vitesse.sh [--repeat N]" >&2; exit 2 ;;
  esac
done
case $fois in '' | *[!0-9]* | 0) echo "vitesse.sh: --repeat takes a positive number" >&2; exit 2 ;; esac
for f in "$bench" "$nelk"; do
  [ -x "$f" ] || { echo "vitesse.sh: no $f (build first)" >&2; exit 1; }
done

# The benchmark's search set, both searches (the first lines are the
# classic search's, the "strong" ones the strong search's).
"$bench" --search-only | grep -E '^(search|strong search) (nodes|time)'

# Depth completed in one second: the last progress line of a one-second
# search at the console, from an empty folder (no opening book). The
# console numbers its lines one above the depth searched (`sd n` ends on
# line n + 1; UCI's "info depth n"), so the depth printed here is the
# line's number less one.
vide=$(mktemp -d /tmp/nelk_vitesse_XXXXXX)
trap 'rm -rf "$vide"' EXIT
kiwipete='r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1'
for position in start kiwipete; do
  for recherche in classic strong; do
    for ((i = 0; i < fois; i++)); do
      {
        [ "$recherche" = strong ] && echo "recherche 16"
        [ "$position" = kiwipete ] && echo "setboard $kiwipete"
        printf 'st 1\non\nbye\n'
      } | (cd "$vide" && "$nelk") |
        awk -v p="$position" -v r="$recherche" '$1 ~ /^[0-9]+$/ && $2 ~ /^[0-9]+$/ && $3 ~ /^-?[0-9]+$/ {d = $1 - 1; n = $2}
          END {printf "one second, %s, %s search: depth %s, %s nodes\n", p, r, d, n}'
    done
  done
done
