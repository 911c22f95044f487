#!/usr/bin/env bash
# Removes the numbrio package when test_package.sh installed it, as its
# marker file tells; the test calls it as it ends, and ctest runs it after the
# test in any case, so that a test killed midway leaves no package behind.
#
# Usage: remove_package.sh MARKER_FILE
marker=$1
[ -e "$marker" ] || exit 0
if dpkg-query -W -f='${Status}' numbrio 2>/dev/null | grep -q 'install ok installed'; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge numbrio >/dev/null 2>&1 || dpkg --purge numbrio >/dev/null 2>&1
fi
if dpkg-query -W -f='${Status}' numbrio 2>/dev/null | grep -q 'installed'; then
    echo "remove_package: numbrio is still installed" >&2
    exit 1
fi
rm -f "$marker"
echo "the numbrio package is removed"
