#!/bin/bash
# Training positions on every core, and over several machines: runs the
# data tool (build/donnees) once for each seed from FIRST to FIRST+N-1
# through GNU parallel, one process a core, and joins their outputs in the
# order of the seeds, so that the same command gives the same file.
#   tools/donnees.sh -o data.bin -N 16 [-s FIRST] [-j JOBS] [-S HOSTS] [-- DONNEES OPTIONS]
# -j: processes at once on each machine (default: its cores); -S: GNU
# parallel's --sshlogin list ("host1,host2,:" where ":" is this machine);
# the other machines get build/donnees and tools/ouvertures.fen copied into
# their home directory, so they need the same system (Debian, same
# architecture). The options after "--" go to each run, e.g. "-n 5000 -g
# 200". Each run prints its games, positions and positions a second.
# Without GNU parallel (Debian package parallel) the runs go through
# xargs on this machine only.
set -euo pipefail
cd "$(dirname "$0")/.."
sortie= premiere=1 nombre= travaux= hotes=
usage() { echo "usage: tools/donnees.sh -o FILE -N SEEDS [-s FIRST] [-j JOBS] [-S HOSTS] [-- OPTIONS]" >&2; exit 2; }
while getopts "o:N:s:j:S:" opt; do
    case $opt in
        o) sortie=$OPTARG ;;
        N) nombre=$OPTARG ;;
        s) premiere=$OPTARG ;;
        j) travaux=$OPTARG ;;
        S) hotes=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[[ -n $sortie && $nombre =~ ^[1-9][0-9]*$ && $premiere =~ ^[0-9]+$ ]] || usage
[[ -x build/donnees ]] || { echo "donnees.sh: build/donnees is missing (cmake --build build --target donnees)" >&2; exit 2; }
derniere=$((premiere + nombre - 1))

if command -v parallel >/dev/null; then
    options=(--keep-order --halt now,fail=1 -j "${travaux:-100%}")
    if [[ -n $hotes ]]; then
        options+=(--sshlogin "$hotes" --basefile build/donnees --basefile tools/ouvertures.fen)
    fi
    # -q: the options reach the tool word for word, on every machine.
    seq "$premiere" "$derniere" | parallel "${options[@]}" -q build/donnees -s {} "$@" >"$sortie.partiel"
else
    [[ -z $hotes ]] || { echo "donnees.sh: -S needs GNU parallel" >&2; exit 2; }
    dossier=$(mktemp -d)
    trap 'rm -rf "$dossier"' EXIT
    seq "$premiere" "$derniere" |
        xargs -P "${travaux:-$(nproc)}" -I{} build/donnees -s {} -o "$dossier/{}.bin" "$@"
    for g in $(seq "$premiere" "$derniere"); do cat "$dossier/$g.bin"; done >"$sortie.partiel"
fi
mv "$sortie.partiel" "$sortie"
echo "donnees.sh: $(($(stat -c %s "$sortie") / 32)) positions in $sortie" >&2
