#!/usr/bin/env bash
# Installs what building and testing Numbrio need, builds everything and runs
# every test. Extra arguments are CMake options for the build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" test
"$here/scripts/build.sh" "$@"
# The web version and what its browser tests drive it with.
"$here/scripts/web.sh" --no-serve
if [ ! -d "$here/tests/web/node_modules/puppeteer-core" ]; then
  if ! command -v npm >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq npm; else sudo apt-get install -y -qq npm; fi
  fi
  (cd "$here/tests/web" && npm ci --no-audit --no-fund)
fi
cd "$here/${BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)"
