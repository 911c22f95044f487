#!/usr/bin/env bash
# Installs what is missing, builds, and starts Numbrio in the current directory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
exec "$here/build/numbrio"
