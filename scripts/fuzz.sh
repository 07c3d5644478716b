#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ and runs them by hand.
#
#   scripts/fuzz.sh [TARGET...] [-- LIBFUZZER_OPTIONS...]
#
# TARGET is config or cmdline (both by default). Each target runs with its
# kept corpus and dictionary: new inputs go to build/fuzz/corpus/TARGET,
# crashes to build/fuzz/artifacts/TARGET. Environment:
#   FUZZ_RUNS    executions per worker (default 10000000)
#   FUZZ_JOBS    workers run side by side, each to FUZZ_RUNS (default 1)
#   FUZZ_MERGE=1 afterwards, minimise the kept corpus with what was found
#                (-merge=1) and put it back into fuzz/corpus/TARGET; the
#                inputs kept there under names of their own (reproducers of
#                mended faults) always stay, the rest are named by their hash
#   FUZZ_BUILD   the build directory (default build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

targets=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do targets+=("$1"); shift; done
[ "${1:-}" = -- ] && shift
[ ${#targets[@]} -eq 0 ] && targets=(config cmdline)
runs=${FUZZ_RUNS:-10000000}
jobs=${FUZZ_JOBS:-1}
build=${FUZZ_BUILD:-build/fuzz}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DMIRAZHUL_FUZZ=ON -DMIRAZHUL_TESTS=OFF -DMIRAZHUL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
root=$PWD
for t in "${targets[@]}"; do
    bin="$root/$build/fuzz/fuzz_$t"
    found="$root/$build/corpus/$t"
    artifacts="$root/$build/artifacts/$t"
    logs="$root/$build/logs/$t"
    kept="$root/fuzz/corpus/$t"
    mkdir -p "$found" "$artifacts" "$logs"
    echo "== fuzz_$t: $jobs x $runs executions"
    opts=(-runs="$runs" -dict="$root/fuzz/$t.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 "$@")
    if [ "$jobs" -gt 1 ]; then
        # Each worker logs to $logs/fuzz-N.log; they share what they find
        # through $found.
        (cd "$logs" && "$bin" -jobs="$jobs" -workers="$jobs" "${opts[@]}" "$found" "$kept")
    else
        "$bin" "${opts[@]}" "$found" "$kept"
    fi
    if [ "${FUZZ_MERGE:-0}" = 1 ]; then
        merged="$root/$build/merged/$t"
        rm -rf "$merged"
        mkdir -p "$merged"
        hashed='^[0-9a-f]{40}$'
        for f in "$kept"/*; do
            if ! basename "$f" | grep -Eq "$hashed"; then cp "$f" "$merged/"; fi
        done
        "$bin" -merge=1 -dict="$root/fuzz/$t.dict" "$merged" "$kept" "$found"
        for f in "$kept"/*; do
            if basename "$f" | grep -Eq "$hashed"; then rm "$f"; fi
        done
        for f in "$merged"/*; do
            if basename "$f" | grep -Eq "$hashed"; then cp "$f" "$kept/"; fi
        done
        echo "== fuzz_$t: corpus now $(ls "$kept" | wc -l) files"
    fi
done
