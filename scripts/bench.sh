#!/usr/bin/env bash
# Builds the benchmarks and prints their one table: Numbrio on a private Xvfb
# server without and with a window manager, beside the floor and the peer
# programs that are installed, and the headless cost of one answer. Options
# go to numbrio_bench_desktop (--starts N, --idle-seconds N, --answers N,
# --no-peers, --modes bare|wm|both).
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
exec "$build_dir/bench/numbrio_bench_desktop" "$@"
