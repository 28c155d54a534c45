#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Exits non-zero on failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
brolvex_install_deps

BUILD_DIR=${BUILD_DIR:-build/test}
# Line tables only (-g1): the sanitizers' stack traces keep every frame and
# line, and the build takes far less time.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBROLVEX_SANITIZE=ON \
  -DBROLVEX_LINE_TABLES=ON
cmake --build "$BUILD_DIR"

# The fuzz targets of the file readers, for a bounded time (needs clang).
scripts/fuzz.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 600
