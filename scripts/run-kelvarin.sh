#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds Kelvarin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARIN_BUILD_TESTS=OFF -DKELVARIN_BUILD_BENCH=OFF
cmake --build build-release --target kelvarin
exec build-release/bin/kelvarin
