#!/usr/bin/env bash
# The long soak flight by hand: builds the program and the soak test in
# Release and flies for the given number of seconds (thirty minutes unless
# told otherwise), printing the resident-memory curve at the end.
#   scripts/soak.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=Release -DMIRAZHUL_BENCH=OFF >/dev/null
cmake --build build/soak -j "$(nproc)" --target mirazhul e2e_soak
MIRAZHUL_SOAK_SECONDS="${1:-1800}" build/soak/tests/e2e_soak
