#!/usr/bin/env bash
# Installs what building and running Numbrio need, builds the program alone
# (no tests, no benchmarks) and starts it in the current directory.
# With --no-start it stops once the program is built.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" run
BUILD_TARGETS=numbrio "$here/scripts/build.sh" -DNUMBRIO_TESTS=OFF -DNUMBRIO_BENCH=OFF
[ "${1:-}" = --no-start ] && exit 0
exec "$here/${BUILD_DIR:-build}/numbrio"
