#!/bin/bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS_PER_TARGET seconds
# (default 60) from the seed corpora in fuzz/corpus. New inputs go to
# build-fuzz/corpus/<target>, the full logs to build-fuzz/fuzz_<target>.log;
# a crash, leak or timeout leaves its input as build-fuzz/<kind>-* and fails
# the script.
#   tools/fuzz.sh                             # one minute per target
#   SECONDS_PER_TARGET=600 tools/fuzz.sh      # a long run
#   TARGETS="xboard" tools/fuzz.sh            # one target only
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
duree=${SECONDS_PER_TARGET:-60}
cibles=${TARGETS:-console xboard biblio}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNELK_FUZZ=ON -DNELK_TESTS=OFF -DNELK_BENCH=OFF >/dev/null
for cible in $cibles; do
    cmake --build build-fuzz -j2 --target fuzz_$cible >/dev/null
done
statut=0
for cible in $cibles; do
    mkdir -p build-fuzz/corpus/$cible
    journal=build-fuzz/fuzz_$cible.log
    echo "== fuzz_$cible: ${duree}s"
    # Absolute paths throughout: the book target changes its working
    # directory on its first run, before libFuzzer reads the seeds.
    if ! build-fuzz/fuzz_$cible -max_total_time="$duree" -max_len=4096 \
        -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$racine/build-fuzz/" \
        "$racine/build-fuzz/corpus/$cible" "$racine/fuzz/corpus/$cible" \
        >"$journal" 2>&1; then
        statut=1
        grep -E -A30 "ERROR|SUMMARY|Test unit written" "$journal" | head -n 60 || true
    fi
    grep -E "DONE|stat::" "$journal" || tail -n 5 "$journal"
done
exit $statut
