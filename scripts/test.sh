#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds Kelvarin with warnings as errors
# and runs every test twice in a row, the second time as the unprivileged user nobody when
# run by root (scripts/rerun-suite.sh); then runs the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzzer for a minute
# (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/rerun-suite.sh build "$jobs"

# The sanitizer build: unoptimised, which builds fastest and keeps the reports exact.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVARIN_SANITIZE=ON \
  -DKELVARIN_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

scripts/fuzz.sh
