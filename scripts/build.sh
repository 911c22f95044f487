#!/usr/bin/env bash
# Builds into build/ (or the folder in BUILD_DIR) with the tests and the
# benchmarks, unless the extra CMake options given say otherwise (run.sh
# turns both off); BUILD_TARGETS names the targets to build (all when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
targets=()
[ -n "${BUILD_TARGETS:-}" ] && read -ra targets <<<"$BUILD_TARGETS"
cmake -S . -B "$build_dir" -G Ninja -DNUMBRIO_TESTS=ON -DNUMBRIO_BENCH=ON "$@" >/dev/null
ninja -C "$build_dir" "${targets[@]}"
