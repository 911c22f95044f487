#!/usr/bin/env bash
# Installs what building and testing Numbrio need, builds everything and runs
# every test. Extra arguments are CMake options for the build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" test
"$here/scripts/build.sh" "$@"
# The web version and what its browser tests drive it with.
"$here/scripts/web.sh" --no-serve
(cd "$here/tests/web" && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; })
cd "$here/${BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)"
