#!/bin/bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds (default 60)
# from the seed corpora in fuzz/corpus. New inputs go to build-fuzz/corpus;
# crashes are left in build-fuzz/ as crash-* files and fail the script.
#   tools/fuzz.sh            # one minute per target
#   SECONDS_PER_TARGET=3600 tools/fuzz.sh   # the long run
set -euo pipefail
cd "$(dirname "$0")/.."
duree=${SECONDS_PER_TARGET:-60}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNELK_FUZZ=ON -DNELK_TESTS=OFF -DNELK_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target fuzz_console fuzz_xboard fuzz_biblio
statut=0
for cible in console xboard biblio; do
    mkdir -p build-fuzz/corpus/$cible
    echo "== fuzz_$cible: ${duree}s"
    (cd build-fuzz && ./fuzz_$cible -max_total_time="$duree" -max_len=4096 \
        -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        corpus/$cible ../fuzz/corpus/$cible 2>&1 | tail -n 25) || statut=1
done
exit $statut
