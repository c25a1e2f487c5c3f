#!/bin/bash
# Runs the benchmark's work under callgrind and prints the instructions
# per perft leaf and per search node; then the same two figures for the
# console program a person runs, whose link may inline the hot code
# differently: "perft 4" from the start, and a search after e2e4 e7e5 g1f3
# with "sd 6". Instruction counts do not depend on the machine's load, so
# they are the figures to compare between changes.
#
# usage: tools/callgrind.sh [--bin PATH] [--nelk PATH] [--perft-depth N] [--reduce K] [--profile N]
#   --bin PATH        the benchmark program (default build/bench_nelk, or $NELK_BENCH_BIN)
#   --nelk PATH       the console program (default build/nelk, or $NELK_BIN)
#   --perft-depth N   perft depth from the start position (default 5)
#   --reduce K        search every position K plies shallower than the
#                     benchmark (default 1)
#   --profile N       also print the N most expensive functions of each part
#   --keep            keep the callgrind files (their folder is printed)
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bin=${NELK_BENCH_BIN:-$racine/build/bench_nelk}
nelk=${NELK_BIN:-$racine/build/nelk}
perft=5
reduction=1
profil=0
garder=0
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --nelk) nelk=$2; shift 2 ;;
    --perft-depth) perft=$2; shift 2 ;;
    --reduce) reduction=$2; shift 2 ;;
    --profile) profil=$2; shift 2 ;;
    --keep) garder=1; shift ;;
    *) sed -n '10,18p' "$0" >&2; exit 2 ;;
  esac
done
if [ ! -x "$bin" ]; then
  echo "callgrind.sh: no benchmark program at $bin (build with -DNELK_BENCH=ON, or pass --bin)" >&2
  exit 1
fi
# It runs from another folder.
case "$nelk" in /*) ;; *) nelk=$PWD/$nelk ;; esac
if [ ! -x "$nelk" ]; then
  echo "callgrind.sh: no console program at $nelk (pass --nelk)" >&2
  exit 1
fi
command -v valgrind >/dev/null || { echo "callgrind.sh: valgrind is not installed" >&2; exit 1; }

dossier=$(mktemp -d /tmp/nelk_callgrind_XXXXXX)
[ "$garder" = 1 ] || trap 'rm -rf "$dossier"' EXIT

# Collection is off at start; the benchmark switches it on only inside
# perft and inside the searches, and dumps each part: cg.out.1 holds
# perft, cg.out.2 the classic searches, cg.out.3 the strong ones. Names are written in full in every dump,
# so each file reads on its own.
valgrind --tool=callgrind --collect-atstart=no --compress-strings=no --compress-pos=no --callgrind-out-file="$dossier/cg.out" \
  "$bin" --perft-depth "$perft" --reduce "$reduction" >"$dossier/bench.txt" 2>"$dossier/valgrind.txt" || {
  cat "$dossier/bench.txt" "$dossier/valgrind.txt" >&2
  exit 1
}

total() { awk '/^(summary|totals):/ {print $2; exit}' "$1"; }
valeur() { awk -F': ' -v c="$1" '$1 == c {print $2; exit}' "$dossier/bench.txt"; }

feuilles=$(valeur "perft leaves")
noeuds=$(valeur "search nodes (signature)")
ir_perft=$(total "$dossier/cg.out.1")
ir_recherche=$(total "$dossier/cg.out.2")
noeuds_forte=$(valeur "strong search nodes (signature)")
ir_forte=$(total "$dossier/cg.out.3")

echo "perft depth: $perft"
echo "perft leaves: $feuilles"
echo "perft instructions: $ir_perft"
awk -v i="$ir_perft" -v n="$feuilles" 'BEGIN {printf "instructions per perft leaf: %.1f\n", i / n}'
echo "search depth reduction: $reduction"
echo "search nodes: $noeuds"
echo "search instructions: $ir_recherche"
awk -v i="$ir_recherche" -v n="$noeuds" 'BEGIN {printf "instructions per search node: %.1f\n", i / n}'
echo "strong search nodes: $noeuds_forte"
echo "strong search instructions: $ir_forte"
awk -v i="$ir_forte" -v n="$noeuds_forte" 'BEGIN {printf "instructions per strong search node: %.1f\n", i / n}'

# The console program, run whole under callgrind from an empty folder (no
# book) twice: with and without the command measured. The difference is
# that command's cost, whatever the names the link gives its functions.
vide="$dossier/vide"
mkdir "$vide"
console() {  # $1: name of the run, $2: the input typed
  (cd "$vide" && printf '%s' "$2" | valgrind --tool=callgrind --callgrind-out-file="$dossier/$1.out" \
    "$nelk" >"$dossier/$1.txt" 2>"$dossier/$1.vg") || {
    cat "$dossier/$1.txt" "$dossier/$1.vg" >&2
    exit 1
  }
  awk '/Collected :/ {print $4; exit}' "$dossier/$1.vg"
}
ir_vide=$(console vide $'bye\n')
ir_cperft=$(console perft $'perft 4\nbye\n')
cfeuilles=$(awk '/^[0-9]+ +[0-9]+$/ {print $1; exit}' "$dossier/perft.txt")
ir_ouverture=$(console ouverture $'e2e4\ne7e5\ng1f3\nbye\n')
ir_csearch=$(console recherche $'e2e4\ne7e5\ng1f3\nsd 6\non\nbye\n')
# The last progress line "depth nodes score time line" holds the nodes.
cnoeuds=$(awk '$1 ~ /^[0-9]+$/ && $2 ~ /^[0-9]+$/ && $3 ~ /^-?[0-9]+$/ {n = $2} END {print n}' "$dossier/recherche.txt")
if [ "$cfeuilles" != 197281 ] || [ -z "$cnoeuds" ]; then
  echo "callgrind.sh: the console program's perft or search did not run as expected" >&2
  exit 1
fi
echo "console perft 4 leaves: $cfeuilles"
awk -v i="$((ir_cperft - ir_vide))" -v n="$cfeuilles" 'BEGIN {printf "console instructions per perft leaf: %.1f\n", i / n}'
echo "console search nodes (e2e4 e7e5 g1f3, sd 6): $cnoeuds"
awk -v i="$((ir_csearch - ir_ouverture))" -v n="$cnoeuds" 'BEGIN {printf "console instructions per search node: %.1f\n", i / n}'

if [ "$profil" -gt 0 ]; then
  for partie in 1:perft 2:search 3:strong; do
    echo
    echo "== ${partie#*:}: most expensive functions (self instructions)"
    fichier="$dossier/cg.out.${partie%%:*}"
    # The frames below main are charged the whole part, as collection starts
    # inside main: lines whose count equals the total are dropped.
    callgrind_annotate --inclusive=no --threshold=100 --auto=no "$fichier" 2>/dev/null |
      awk -v tot="$(total "$fichier")" '/^-+$/ {n++; next}
        n >= 3 && NF && $1 != "Ir" { c = $1; gsub(",", "", c); if (c != tot && c != ".") print }' | head -n "$profil"
  done
fi
[ "$garder" = 1 ] && echo "callgrind files: $dossier"
exit 0
