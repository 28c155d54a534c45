#!/usr/bin/env bash
# Installs what is missing, builds the program (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
brolvex_install_deps

BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBROLVEX_TESTS=OFF -DBROLVEX_BENCH=OFF
cmake --build "$BUILD_DIR"
if [ -x "$BUILD_DIR/app/brolvex" ]; then
  exec "$BUILD_DIR/app/brolvex" "$@"
else
  echo "The program is not built yet: only the engine and its tests exist so far."
fi
