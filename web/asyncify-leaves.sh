#!/bin/sh
# The functions that never wait for the browser, however they call one
# another: every function of FreeType (found in its library) and the C and
# C++ runtime's formatting and error paths and the drawing of pictures
# and text, which knows nothing of windows (asyncify-leaves.txt). Asyncify
# leaves them as they are, so glyphs render at the speed of plain code.
# Usage: asyncify-leaves.sh NM LIBFREETYPE LIST OUTPUT
set -eu
nm=$1 library=$2 list=$3 output=$4
{ "$nm" "$library" 2>/dev/null | awk '$2 == "T" || $2 == "t" { print $3 }' | sort -u; cat "$list"; } >"$output"
