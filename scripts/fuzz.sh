#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 30 by default) from its seed corpus, the targets side by
# side. Does nothing when clang is not installed. Exits non-zero on a crash
# or a sanitizer report.
#
# A clean run is recorded with a digest of every source file the targets
# were built from, their seeds, this script and the time bound; a later run
# over the same digest is skipped (FUZZ_FORCE=1 runs it anyway), so that
# ./test.sh does not fuzz unchanged readers again.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzz targets skipped"
  exit 0
fi
FUZZ_DIR=${FUZZ_DIR:-build/fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-30}
TARGETS=(xml_reader_fuzz settings_reader_fuzz data_file_reader_fuzz)
cmake -S fuzz -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$FUZZ_DIR"

# The sources behind the targets, as the compiler saw them (ninja's header
# dependencies), limited to this repository's files (one pass of sed: a
# process per file would cost minutes).
root=$PWD
digest=$(
  {
    ninja -C "$FUZZ_DIR" -t deps | sed -n 's/^    //p' |
      sed -e "/^\//!s|^|$FUZZ_DIR/|" -e "s|^$root/||" -e '/^\//d' \
        -e ':a' -e 's|[^/][^/]*/\.\./||' -e 'ta' |
      grep -v '^build/' | sort -u | sed "s|^|$root/|"
    find fuzz -type f -printf "$root/%p\n"
    echo "$root/scripts/fuzz.sh"
  } | sort -u | xargs sha256sum | sed "s|$root/||"
  echo "seconds $SECONDS_EACH"
)
digest=$(sha256sum <<<"$digest" | cut -d' ' -f1)
stamp=$FUZZ_DIR/clean-run.sha256
if [ "${FUZZ_FORCE:-0}" != 1 ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$digest" ]; then
  echo "fuzz: readers unchanged since their last clean run, skipped (FUZZ_FORCE=1 runs them)"
  exit 0
fi
rm -f "$stamp"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for target in "${TARGETS[@]}"; do
  seeds=fuzz/corpus/${target%_fuzz}
  work=$(mktemp -d)
  cp "$seeds"/* "$work"/
  echo "fuzz: $target for ${SECONDS_EACH}s"
  (
    rc=0
    "$FUZZ_DIR/$target" -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout=10 \
      -artifact_prefix="$FUZZ_DIR/$target-" -print_final_stats=0 "$work" \
      >"$FUZZ_DIR/$target.log" 2>&1 || rc=$?
    rm -rf "$work"
    exit "$rc"
  ) &
  pids+=($!)
done
failed=0
for i in "${!TARGETS[@]}"; do
  target=${TARGETS[$i]}
  rc=0
  wait "${pids[$i]}" || rc=$?
  if [ "$rc" -ne 0 ]; then
    cat "$FUZZ_DIR/$target.log"
    echo "fuzz: $target failed (exit $rc); the input is in $FUZZ_DIR/$target-*"
    failed=$rc
  else
    tail -n 2 "$FUZZ_DIR/$target.log" | sed "s/^/fuzz: $target: /"
  fi
done
[ "$failed" -eq 0 ] || exit "$failed"
echo "$digest" >"$stamp"
