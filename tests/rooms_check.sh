#!/usr/bin/env bash
# Holds the platform's includes to the direction its libraries link in: a
# room includes only its own headers and those of the rooms below it, a
# backend nothing of window/ or controls/, the report reader the system room
# and the code page, and the program only the facade.
# The window room's internals are its own: nothing outside window/, tests
# and benchmarks included, reaches them. Prints each include that breaks a
# rule and fails when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

allowed() { # the folders a file's includes may reach, by the folder it lies in
    case "$1" in
    platform/system/*) echo "system" ;;
    platform/gfx/*) echo "gfx" ;;
    platform/window/*) echo "window gfx system backend/Backend.h backend/Input.h" ;;
    platform/controls/*) echo "controls window gfx system backend/Backend.h backend/Input.h" ;;
    platform/backend/*) echo "backend gfx system" ;;
    platform/*.h|platform/*.cpp) echo "*" ;;
    reportreader/*) echo "system gfx/Codepage.h" ;;
    *) echo "Api.h Desktop.h backend/sdl/SdlStartup.h backend/web/WebStartup.h" ;;
    esac
}

faults=0
while IFS= read -r file; do
    echo "$file includes the window room's internals, which are private to window/"
    faults=$((faults + 1))
done < <(grep -rlE '^#include ".*WindowInternals\.h"' src tests bench fuzz | grep -v '^src/platform/window/' | sort)

cd src
while IFS= read -r file; do
    rooms=$(allowed "$file")
    [ "$rooms" = "*" ] && continue
    while IFS= read -r target; do
        ok=0
        for room in $rooms; do
            case "$target" in "$room"|"$room"/*) ok=1 ;; esac
        done
        if [ "$ok" -eq 0 ]; then
            echo "$file includes platform/$target, which its room may not use"
            faults=$((faults + 1))
        fi
    done < <(sed -n 's|^#include "platform/\([^"]*\)".*|\1|p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

# The browser's interface stays in the web backend and the web build's main.
while IFS= read -r file; do
    case "$file" in platform/backend/web/*|shell/web/*) continue ;; esac
    echo "$file includes emscripten, which only the web backend may use"
    faults=$((faults + 1))
done < <(grep -rl '^#include <emscripten' . | sed 's|^\./||' | sort)

[ "$faults" -eq 0 ] && echo "every include keeps to its room"
[ "$faults" -eq 0 ]
