#!/usr/bin/env bash
# Builds Kelvarin in Release into build-bench and runs its benchmarks, which end with a table of
# ratios against references measured in the same run. Options are passed on to the benchmark
# program (e.g. --benchmark_filter=draw). The generated pictures and the 100 000-entry folder
# stay in build-bench/bench-data for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target kelvarin_bench

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
"$build/bin/kelvarin_bench" "$@"
