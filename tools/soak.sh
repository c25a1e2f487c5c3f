#!/bin/bash
# Soak: N games in a row (default 100) between one nelk process in XBoard
# mode and fairymax, refereed by tools/soak.mjs (clocks, legality, game
# ends, nelk's memory and open files after every game), with a person's
# habits at the interface: pondering, takebacks, moments of analysis, "?"
# and ping during nelk's search, drawn per game from SOAK_SEED. Fails on a
# crash, an illegal or refused move, a move out of turn or during
# analysis, a hang, a loss on time, or memory or open file growth.
#   tools/soak.sh                          # 100 games, 5 s + 0.1 s each
#   SOAK_GAMES=2 SOAK_BASE_MS=2000 tools/soak.sh   # the short CI version
#   SOAK_FIRST=37 SOAK_GAMES=1 tools/soak.sh       # game 37's habits again
# Needs: cmake and a C++ compiler (unless NELK_BIN names a built engine),
# node and npm (chess.js, installed into tests/js from its lock file), and
# fairymax (Debian package "fairymax", installed in /usr/games).
# The engine plays with its opening book (book/nelkbiblio.txt) for variety;
# SOAK_BOOK=0 plays without it. The full transcript of nelk's side goes to
# build-soak/soak-nelk.log, the summary to build-soak/soak-report.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
mkdir -p build-soak
if [ -z "${NELK_BIN:-}" ]; then
    cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=Release -DNELK_TESTS=OFF -DNELK_BENCH=OFF >/dev/null
    cmake --build build-soak -j2 --target nelk >/dev/null
    NELK_BIN=$racine/build-soak/nelk
fi
export NELK_BIN=$(realpath "$NELK_BIN")
export FAIRYMAX=${FAIRYMAX:-$(command -v fairymax || echo /usr/games/fairymax)}
if [ ! -x "$FAIRYMAX" ]; then
    echo "fairymax not found: apt-get install fairymax (or set FAIRYMAX)" >&2
    exit 2
fi
if [ ! -d tests/js/node_modules/chess.js ]; then
    npm ci --prefix tests/js --no-audit --no-fund >/dev/null
fi
dossier=$(mktemp -d /tmp/nelk-soak-XXXXXX)
trap 'rm -rf "$dossier"' EXIT
if [ "${SOAK_BOOK:-1}" != 0 ] && [ -f book/nelkbiblio.txt ]; then
    cp book/nelkbiblio.txt "$dossier/"
fi
export NELK_DIR=$dossier
export SOAK_LOG=${SOAK_LOG:-$racine/build-soak/soak-nelk.log}
node tools/soak.mjs | tee build-soak/soak-report.txt
