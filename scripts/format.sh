#!/usr/bin/env bash
# Formats the C++ sources and the web version's JavaScript as .clang-format
# says; with --check it changes nothing and fails, naming each place, when a
# file is not formatted so. CLANG_FORMAT names the formatter (clang-format-16:
# the first that can leave the hand-aligned comment columns as they are).
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-16}
case "${1:-}" in
--check) mode=(--dry-run -Werror) ;;
"") mode=(-i) ;;
*)
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac
# Sources that hold JavaScript in EM_JS blocks are laid out with it by
# scripts/javascript.py: read as C++, the JavaScript would break ("=>"
# becomes "= >").
# web/ftmodule.h is FreeType's own configuration, in its own layout.
mapfile -t files < <(find src tests bench fuzz packaging web \( -name '*.cpp' -o -name '*.h' \) ! -name ftmodule.h -print0 |
    xargs -0 grep -L -E 'EM_(ASYNC_)?JS' | sort)
"$format" "${mode[@]}" "${files[@]}"
CLANG_FORMAT=$format python3 scripts/javascript.py format ${1:+"$1"}
