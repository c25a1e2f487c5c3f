#!/bin/bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS_PER_TARGET seconds
# (default 60) from the seed corpora in fuzz/corpus, with the dictionary of
# its input's words (fuzz/*.dict). New inputs go to build-fuzz/corpus/<target>,
# the full logs to build-fuzz/fuzz_<target>.log; a crash, leak, timeout or
# undefined behaviour leaves its input as build-fuzz/<kind>-* and fails the
# script. After each target it prints its throughput: executions, seconds,
# the average and the median rate (see debit below).
#   tools/fuzz.sh                             # one minute per target
#   SECONDS_PER_TARGET=600 tools/fuzz.sh      # a long run
#   TARGETS="xboard" tools/fuzz.sh            # one target only
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
duree=${SECONDS_PER_TARGET:-60}
cibles=${TARGETS:-console xboard uci biblio fen donnees reseau}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNELK_FUZZ=ON -DNELK_TESTS=OFF -DNELK_BENCH=OFF >/dev/null
for cible in $cibles; do
    cmake --build build-fuzz -j2 --target fuzz_$cible >/dev/null
done

# The dictionary of a target's input.
dictionnaire() {
    case "$1" in
        biblio) echo "$racine/fuzz/biblio.dict" ;;
        donnees) echo "$racine/fuzz/donnees.dict" ;;
        reseau) echo "$racine/fuzz/reseau.dict" ;;
        *) echo "$racine/fuzz/nelk.dict" ;;
    esac
}

# Throughput of a run from its log. libFuzzer's status lines give the
# executions so far and their average rate over the whole seconds since the
# start, hence the second of each line. From INITED on (loading the seeds
# left out), the rate between successive seconds that have a line, weighted
# by the seconds it spans, gives the median rate over the run.
debit() {
    awk '
        /^#[0-9]+/ && / exec\/s: / {
            n = substr($1, 2) + 0
            for (i = 1; i < NF; i++) if ($i == "exec/s:") r = $(i + 1) + 0
            if ($2 == "INITED") pret = 1
            if (!pret || r <= 0) next
            # The last line of each second counts for it.
            s = int(n / r + 0.5)
            if (!(s in fin_seconde)) secondes_vues[++nb_secondes] = s
            fin_seconde[s] = n
        }
        /^stat::number_of_executed_units:/ { execs = $2 }
        /^stat::average_exec_per_sec:/ { moyenne = $2 }
        /^Done [0-9]+ runs in [0-9]+ second/ { secondes = $5 }
        END {
            for (k = 2; k <= nb_secondes; k++) {
                a = secondes_vues[k - 1]; b = secondes_vues[k]
                if (b <= a) continue
                nb++; taux[nb] = (fin_seconde[b] - fin_seconde[a]) / (b - a); poids[nb] = b - a
            }
            # Weighted median: sort the spans by rate, walk half the time.
            for (i = 2; i <= nb; i++) {
                a = taux[i]; b = poids[i]
                for (j = i - 1; j >= 1 && taux[j] > a; j--) { taux[j + 1] = taux[j]; poids[j + 1] = poids[j] }
                taux[j + 1] = a; poids[j + 1] = b
            }
            total = 0; for (i = 1; i <= nb; i++) total += poids[i]
            mediane = 0; cumul = 0
            for (i = 1; i <= nb; i++) { cumul += poids[i]; if (cumul >= total / 2) { mediane = taux[i]; break } }
            # A run stopped by a finding has no closing line.
            if (secondes == "") secondes = "?"
            printf "throughput: %s executions in %s s, average %s exec/s, median %s exec/s\n",
                execs, secondes, moyenne, (nb > 0 ? sprintf("%.0f", mediane) : "?")
        }' "$1"
}

statut=0
for cible in $cibles; do
    mkdir -p build-fuzz/corpus/$cible
    journal=build-fuzz/fuzz_$cible.log
    echo "== fuzz_$cible: ${duree}s"
    # Absolute paths throughout: the book target changes its working
    # directory on its first run, before libFuzzer reads the seeds.
    # Inputs are picked for mutation in inverse proportion to their run
    # time: the long games stay in the corpus without being the common case.
    if ! build-fuzz/fuzz_$cible -max_total_time="$duree" -max_len=4096 \
        -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -entropic_scale_per_exec_time=1 -dict="$(dictionnaire $cible)" \
        -artifact_prefix="$racine/build-fuzz/" \
        "$racine/build-fuzz/corpus/$cible" "$racine/fuzz/corpus/$cible" \
        >"$journal" 2>&1; then
        statut=1
        grep -E -A30 "ERROR|SUMMARY|runtime error|Test unit written" "$journal" | head -n 60 || true
    fi
    grep -E "DONE|stat::" "$journal" || tail -n 5 "$journal"
    debit "$journal"
done
exit $statut
