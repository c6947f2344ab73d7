#!/usr/bin/env bash
# Builds the libFuzzer programs with clang in build-fuzz and runs each over its committed seed
# corpus for a while (FUZZ_SECONDS, default 60). Fails on the first crash, leak, sanitizer
# report or hang; the input that did it is left in build-fuzz/findings/<target>/ and belongs
# in fuzz/regressions/<target>/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVARIN_FUZZ=ON -DKELVARIN_BUILD_TESTS=OFF -DKELVARIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_picture fuzz_prompts

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="*=false"
# intercept_tls_get_addr=0: see KELVARIN_SANITIZER_ENVIRONMENT in tests/CMakeLists.txt.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# target, longest input
for run in "picture 65536" "prompts 16384"; do
  set -- $run
  target=fuzz_$1
  work="$build/corpus/$1"
  findings="$build/findings/$1"
  mkdir -p "$work" "$findings"
  echo "== $target for ${seconds}s"
  # New inputs go to the work corpus; the committed seeds and regressions are only read.
  seeds=(fuzz/corpus/"$1")
  [ -d fuzz/regressions/"$1" ] && seeds+=(fuzz/regressions/"$1")
  "$build/bin/$target" "$work" "${seeds[@]}" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="$2" -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 2>"$build/$target.log" || {
    tail -n 60 "$build/$target.log"
    echo "$target failed; the input is in $findings" >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/$target.log" || true
done
