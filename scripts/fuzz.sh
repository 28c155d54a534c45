#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 30 by default) from its seed corpus. Does nothing when
# clang is not installed. Exits non-zero on a crash or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzz targets skipped"
  exit 0
fi
FUZZ_DIR=${FUZZ_DIR:-build/fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-30}
cmake -S fuzz -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$FUZZ_DIR"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in xml_reader_fuzz settings_reader_fuzz data_file_reader_fuzz; do
  seeds=fuzz/corpus/${target%_fuzz}
  work=$(mktemp -d)
  cp "$seeds"/* "$work"/
  echo "fuzz: $target for ${SECONDS_EACH}s"
  "$FUZZ_DIR/$target" -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout=10 \
    -artifact_prefix="$FUZZ_DIR/$target-" -print_final_stats=0 "$work" 2>&1 | tail -n 3
  rc=${PIPESTATUS[0]}
  rm -rf "$work"
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $target failed (exit $rc); the input is in $FUZZ_DIR/$target-*"
    exit "$rc"
  fi
done
