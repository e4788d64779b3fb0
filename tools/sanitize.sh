#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole suite (the GUI tests included) through ctest. Not part of
# CI: about 25 minutes to build from scratch on two cores, a minute to run.
# Usage: bash tools/sanitize.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${1:-build-sanitize}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMOTILAB_BUILD_TESTS=ON \
  -DMOTILAB_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"
# Leaks of the toolkit's and GStreamer's own caches are not the program's.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 1200
