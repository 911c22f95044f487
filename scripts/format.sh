#!/usr/bin/env bash
# Formats the C++ sources as .clang-format says; with --check it changes
# nothing and fails, naming each place, when a file is not formatted so.
# CLANG_FORMAT names the formatter (clang-format-16: the first that can
# leave the hand-aligned comment columns as they are).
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
# Sources that hold JavaScript in EM_JS blocks are left out: the formatter
# reads the JavaScript as C++ and would break it ("=>" becomes "= >").
mapfile -t files < <(find src tests bench fuzz packaging \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 grep -L -E 'EM_(ASYNC_)?JS' | sort)
"$format" "${mode[@]}" "${files[@]}"
