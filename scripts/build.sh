#!/usr/bin/env bash
# Builds into build/ (or the folder in BUILD_DIR), with any extra CMake options
# given; BUILD_TARGETS names the targets to build (all of them when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
targets=()
[ -n "${BUILD_TARGETS:-}" ] && read -ra targets <<<"$BUILD_TARGETS"
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
ninja -C "$build_dir" "${targets[@]}"
