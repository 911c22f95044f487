#!/usr/bin/env bash
# Holds every include in src/ to the direction the rooms are built in, and
# prints each include that breaks a rule; fails when there is one.
#   The platform: a room includes only its own headers and those of the
#   rooms below it, a backend nothing of window/ or controls/, and none of
#   them anything of the program. The window room's internals are its own:
#   nothing outside window/, tests and benchmarks included, reaches them.
#   The report reader: the system room and the code page.
#   The program: the shell on top; the drill, the configure window and the
#   report side by side below it, each using only what the program's rooms
#   share (shared/), the services and the platform's facade, and the drill
#   also the practice, which chooses beside it and uses what they use; the
#   shared room only the services; the services only the facade. Only the
#   shell makes the desktop. No circle of includes among the program's files.
# With --draw it checks nothing and prints the rooms and who includes whom,
# as a dot graph whose edges count the includes.
set -euo pipefail
draw=0
if [ "${1:-}" = "--draw" ]; then
    draw=1
    shift
fi
cd "${1:-$(dirname "$0")/..}"

# The room of a file or of an included header, by its path under src/.
room_of() {
    case "$1" in
    platform/backend/*) echo "platform/backend" ;;
    platform/*/*) echo "${1%%/*}/$(echo "$1" | cut -d/ -f2)" ;;
    platform/*) echo "platform" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
    esac
}

program_room() {
    case "$1" in shell | drill | practice | config | report | shared | services) return 0 ;; esac
    return 1
}

allowed() { # the folders a file's platform includes may reach, by the folder it lies in
    case "$1" in
    platform/system/*) echo "system" ;;
    platform/gfx/*) echo "gfx" ;;
    platform/window/*) echo "window gfx system backend/Backend.h backend/Input.h backend/AccessibleTree.h" ;;
    platform/controls/*) echo "controls window gfx system backend/Backend.h backend/Input.h backend/AccessibleTree.h" ;;
    platform/backend/*) echo "backend gfx system" ;;
    platform/*.h | platform/*.cpp) echo "*" ;;
    reportreader/*) echo "system gfx/Codepage.h" ;;
    shell/*) echo "Api.h Desktop.h backend/sdl/SdlStartup.h backend/web/WebStartup.h" ;;
    *) echo "Api.h" ;;
    esac
}

program_allowed() { # the program's rooms a file may include, by its room
    case "$1" in
    shell) echo "shell drill practice config report shared services" ;;
    drill) echo "drill practice shared services" ;;
    practice | config | report) echo "$1 shared services" ;;
    shared) echo "shared services" ;;
    services) echo "services" ;;
    *) echo "" ;;
    esac
}

# Every quoted include under src/ as "file target", the target as a path
# under src/ (a header beside the file is named by the file's folder).
includes() {
    find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while IFS= read -r file; do
        sed -n 's|^#include "\([^"]*\)".*|\1|p' "$file" | while IFS= read -r target; do
            case "$target" in
            */*) echo "$file $target" ;;
            *) echo "$file $(dirname "$file")/$target" ;;
            esac
        done
    done
}

roots=()
for root in src tests bench fuzz; do
    if [ -d "$root" ]; then roots+=("$root"); fi
done
cd src
if [ "$draw" -eq 1 ]; then
    echo "digraph rooms {"
    echo "    rankdir=TB; node [shape=box];"
    includes | while read -r file target; do
        from=$(room_of "$file")
        to=$(room_of "$target")
        case "$from" in platform/*) from=platform ;; esac
        case "$to" in platform/*) to=platform ;; esac
        if [ "$from" != "$to" ]; then echo "$from $to"; fi
    done | sort | uniq -c | awk '{ printf "    \"%s\" -> \"%s\" [label=%d];\n", $2, $3, $1 }'
    echo "}"
    exit 0
fi

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

while IFS= read -r file; do
    fault "$file includes the window room's internals, which are private to window/"
done < <(cd .. && grep -rlE '^#include ".*WindowInternals\.h"' "${roots[@]}" | grep -v '^src/platform/window/' | sort)

while read -r file target; do
    from=$(room_of "$file")
    to=$(room_of "$target")
    if [[ "$target" == platform/* ]]; then
        rooms=$(allowed "$file")
        [ "$rooms" = "*" ] && continue
        ok=0
        for room in $rooms; do
            case "${target#platform/}" in "$room" | "$room"/*) ok=1 ;; esac
        done
        [ "$ok" -eq 1 ] || fault "$file includes $target, which its room may not use"
    elif program_room "$to"; then
        ok=0
        for room in $(program_allowed "$from"); do
            [ "$room" = "$to" ] && ok=1
        done
        [ "$ok" -eq 1 ] || fault "$file includes $target, which its room may not use"
    fi
done < <(includes)

# A circle of includes among the program's files, each header and its
# source one node, is what tsort refuses; it names each circle it meets.
loops=$(includes | while read -r file target; do
    if program_room "$(room_of "$file")" && program_room "$(room_of "$target")"; then
        echo "${target%.*} ${file%.*}"
    fi
done | tsort 2>&1 >/dev/null || true)
while IFS= read -r circle; do
    fault "the program's includes run in a circle: $circle"
done < <(echo "$loops" | awk '/input contains a loop/ { if (c) print c; c = ""; next }
    /^tsort: / { sub(/^tsort: /, ""); c = c ? c " -> " $0 : $0 }
    END { if (c) print c }')

# The browser's interface stays in the web backend and the web build's main.
while IFS= read -r file; do
    case "$file" in platform/backend/web/* | shell/web/*) continue ;; esac
    fault "$file includes emscripten, which only the web backend may use"
done < <(grep -rl '^#include <emscripten' . | sed 's|^\./||' | sort)

[ "$faults" -eq 0 ] && echo "every include keeps to its room"
[ "$faults" -eq 0 ]
