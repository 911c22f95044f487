#!/usr/bin/env bash
# Installs what is missing, builds, and starts Numbrio in the current directory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
if [ ! -x "$here/build/numbrio" ]; then
  echo "Numbrio is built, but there is nothing to start yet: the program comes with a later change."
  exit 0
fi
exec "$here/build/numbrio"
