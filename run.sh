#!/usr/bin/env bash
# Installs what is missing, builds the program (release) and starts it.
# Arguments go to the program (the first may name a data file to open); they
# are read from the folder run.sh was started in.
set -euo pipefail
START_DIR=$PWD
cd "$(dirname "$0")"
ROOT=$PWD
source scripts/deps.sh
brolvex_install_deps

BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBROLVEX_TESTS=OFF -DBROLVEX_BENCH=OFF
cmake --build "$BUILD_DIR"
case $BUILD_DIR in /*) PROGRAM=$BUILD_DIR/app/brolvex ;; *) PROGRAM=$ROOT/$BUILD_DIR/app/brolvex ;; esac
cd "$START_DIR"
exec "$PROGRAM" "$@"
