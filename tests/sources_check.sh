#!/usr/bin/env bash
# Every C++ source file of the checkout is named in a CMakeLists.txt: the
# lists are written by hand, and a file left out of them would never be
# built, nor a test in it run. A file is named when the CMakeLists.txt of
# its folder or of a folder above it lists it by its path from there, or
# when any of them names it by its path from the top of the checkout.
# Prints each file that no list names and fails when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

lists=$(find . -name CMakeLists.txt -not -path './build*' -not -path '*/node_modules/*' | sed 's|^\./||' | sort)

# Whether list names the file by path, standing alone or after a folder
# variable's slash when from_top.
names() { # list path from_top
    local before='(^|[[:space:](])'
    [ "$3" = 1 ] && before='(^|[[:space:](/])'
    grep -qE "${before}${2//./\\.}([[:space:])]|\$)" "$1"
}

listed() {
    local file=$1 folder=$1 list
    while [ "$folder" != . ]; do
        folder=$(dirname "$folder")
        list=$folder/CMakeLists.txt
        [ "$folder" = . ] && list=CMakeLists.txt
        [ -f "$list" ] && names "$list" "${file#"$folder"/}" 0 && return 0
    done
    for list in $lists; do
        names "$list" "$file" 1 && return 0
    done
    return 1
}

missing=0
while IFS= read -r file; do
    if ! listed "$file"; then
        echo "$file is in no CMakeLists.txt: add it to its target's list"
        missing=$((missing + 1))
    fi
done < <(find src tests bench fuzz packaging web -name '*.cpp' -not -path '*/node_modules/*' | sort)

[ "$missing" -eq 0 ] && echo "every source file is in a target's list"
[ "$missing" -eq 0 ]
