#!/bin/bash
# Source coverage of a fuzz target's corpus: builds the target with clang's
# source coverage (in build-couverture, besides the fuzzing build's own
# sanitizers), replays every input of the corpus folders once, and prints
# the share of the engine's lines and branches (src/) that the inputs ran,
# as llvm-cov counts them.
#   tools/couverture.sh console                  # build-fuzz/corpus/console and fuzz/corpus/console
#   tools/couverture.sh xboard DIR...            # the inputs of the given folders
#   tools/couverture.sh --details console        # also the figures of each file
# Needs clang, llvm-profdata and llvm-cov (Debian: clang, llvm).
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
details=0
if [ "${1:-}" = --details ]; then
    details=1
    shift
fi
cible=${1:-}
case "$cible" in
    console | xboard | uci | biblio | fen) ;;
    *)
        echo "usage: tools/couverture.sh [--details] console|xboard|uci|biblio|fen [corpus folder...]" >&2
        exit 2
        ;;
esac
shift
if [ $# -gt 0 ]; then
    dossiers=("$@")
else
    dossiers=()
    [ -d build-fuzz/corpus/$cible ] && dossiers+=("$racine/build-fuzz/corpus/$cible")
    dossiers+=("$racine/fuzz/corpus/$cible")
fi
for outil in clang++ llvm-profdata llvm-cov; do
    command -v $outil >/dev/null || { echo "missing program: $outil" >&2; exit 2; }
done

construction=build-couverture
CXX=clang++ cmake -S . -B $construction -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNELK_FUZZ=ON -DNELK_TESTS=OFF -DNELK_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
    -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build $construction -j2 --target fuzz_$cible >/dev/null

profils=$(mktemp -d /tmp/nelk-couverture-XXXXXX)
trap 'rm -rf "$profils"' EXIT
# -runs=0: each input of the folders once, no fuzzing. The book target
# changes its working directory, hence the absolute paths.
dossiers_absolus=()
for d in "${dossiers[@]}"; do
    [ -d "$d" ] || { echo "no folder $d" >&2; exit 2; }
    dossiers_absolus+=("$(cd "$d" && pwd)")
done
entrees=$(find "${dossiers_absolus[@]}" -type f | wc -l)
LLVM_PROFILE_FILE="$profils/%p.profraw" $construction/fuzz_$cible -runs=0 -timeout=30 \
    -rss_limit_mb=2048 "${dossiers_absolus[@]}" >"$profils/rejeu.log" 2>&1 || {
    tail -n 20 "$profils/rejeu.log" >&2
    echo "the replay failed" >&2
    exit 1
}
llvm-profdata merge -sparse "$profils"/*.profraw -o "$profils/nelk.profdata"

# The TOTAL line of llvm-cov's report: regions, functions, lines and
# branches, each as count, missed, percentage.
rapport=$(llvm-cov report $construction/fuzz_$cible -instr-profile="$profils/nelk.profdata" \
    -ignore-filename-regex='/fuzz/|/usr/' "$racine/src")
[ $details = 1 ] && echo "$rapport"
echo "$rapport" | awk -v cible="$cible" -v entrees="$entrees" '
    /^TOTAL/ {
        printf "fuzz_%s, %d inputs: lines %s (%d of %d), branches %s (%d of %d)\n",
            cible, entrees, $10, $8 - $9, $8, $13, $11 - $12, $11
    }'
