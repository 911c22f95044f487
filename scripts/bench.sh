#!/usr/bin/env bash
# Builds the benchmarks and prints their one table: Numbrio on a private Xvfb
# server without and with a window manager, beside the floor and the peer
# programs that are installed, and the headless cost of one answer. Numbrio
# is measured twice: as built (with the shared C++ runtime unless told
# otherwise) and built again in $BUILD_DIR-static-runtime with the runtime
# linked in, so that the table shows what each costs in resident,
# proportional and private memory. Options go to numbrio_bench_desktop
# (--starts N, --idle-seconds N, --answers N, --no-peers, --modes bare|wm|both).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "bench: $tool is needed (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
BUILD_DIR="$build_dir" bash scripts/build.sh -DNUMBRIO_BENCH=ON >/dev/null
# The other runtime from the one the main build links.
other=ON
grep -q '^NUMBRIO_STATIC_CXX_RUNTIME:BOOL=ON' "$build_dir/CMakeCache.txt" && other=OFF
other_dir=$build_dir-static-runtime
[ "$other" = OFF ] && other_dir=$build_dir-shared-runtime
BUILD_DIR="$other_dir" BUILD_TARGETS=numbrio bash scripts/build.sh -DNUMBRIO_TESTS=OFF -DNUMBRIO_BENCH=OFF \
  -DNUMBRIO_STATIC_CXX_RUNTIME="$other" >/dev/null
name=numbrio-static
[ "$other" = OFF ] && name=numbrio-shared
exec "$build_dir/bench/numbrio_bench_desktop" --program "$name" "$other_dir/numbrio" "$@"
