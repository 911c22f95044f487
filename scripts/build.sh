#!/usr/bin/env bash
# Builds into build/ (or the folder in BUILD_DIR), with any extra CMake options given.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
ninja -C "$build_dir"
