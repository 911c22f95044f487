#!/usr/bin/env bash
# Numbrio in the browser: installs what is missing (emscripten, fonttools,
# FreeType built from Debian's source package), builds the site into
# build-web/site/ (each file beside its gzip and brotli copies) and serves
# it on http://127.0.0.1:8080/.
# Usage: web.sh [--no-serve]
#   --no-serve  only build
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
serve=1
case ${1:-} in
  --no-serve) serve=0 ;;
  "") ;;
  *) echo "usage: $0 [--no-serve]" >&2; exit 2 ;;
esac
build_dir=${WEB_BUILD_DIR:-$here/build-web}
deps=$here/build-deps/web
# This image's Node.js keeps acorn, which emcc's JavaScript optimiser needs, here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

"$here/scripts/setup.sh" web

# apt-get source needs a deb-src line for the mirror apt already uses.
source_entries() {
  grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local entries
  entries=$(sed -n 's/^Types: *deb$/Types: deb-src/p; /^Types:/!p' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  if [ -z "$entries" ]; then
    entries=$(sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list 2>/dev/null || true)
    [ -n "$entries" ] && { echo "$entries" | "${sudo[@]}" tee /etc/apt/sources.list.d/numbrio-source.list >/dev/null; }
  else
    echo "$entries" | "${sudo[@]}" tee /etc/apt/sources.list.d/numbrio-source.sources >/dev/null
  fi
  "${sudo[@]}" apt-get update -qq
}

# FreeType as the desktop's library, built for WebAssembly: the same
# version from Debian's source package, with only what TrueType needs.
# SSE2 (through WebAssembly's SIMD) takes the curve flattening the
# desktop's build takes, so the coverage of every glyph edge is the same.
# The options left out serve faces it never opens: compressed, Mac,
# variable, bitmap, colour, SVG and BDF fonts.
freetype_options_left_out="FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_MAC_FONTS
FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG
TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF"
freetype() {
  local prefix=$deps/freetype
  [ -f "$prefix/lib/libfreetype.a" ] && [ "$(cat "$prefix/options-left-out" 2>/dev/null)" = "$freetype_options_left_out" ] \
    && return 0
  source_entries
  mkdir -p "$deps/source"
  if ! ls -d "$deps"/source/freetype-*/ >/dev/null 2>&1; then
    (cd "$deps/source" && { apt-get source -qq freetype 2>&1 | grep -v '^W: Download is performed unsandboxed' || true; })
  fi
  local source
  source=$(find "$deps/source" -mindepth 1 -maxdepth 1 -type d -name 'freetype-*' | head -n1)
  cp "$here/web/ftmodule.h" "$source/include/freetype/config/ftmodule.h"
  local option
  for option in $freetype_options_left_out; do
    sed -i "s|^#define $option\$|/* #undef $option */|" "$source/include/freetype/config/ftoption.h"
  done
  rm -rf "$deps/freetype-build"
  emcmake cmake -S "$source" -B "$deps/freetype-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DCMAKE_C_FLAGS="-msimd128 -msse2" >/dev/null
  ninja -C "$deps/freetype-build" -j "${JOBS:-6}" install >/dev/null
  echo "$freetype_options_left_out" >"$prefix/options-left-out"
}

freetype
emcmake cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DNUMBRIO_TESTS=OFF -DNUMBRIO_BENCH=OFF -DNUMBRIO_WEB_FREETYPE="$deps/freetype" >/dev/null
# Asyncify names every function of the leaves' list that the linker left out.
ninja -C "$build_dir" -j "${JOBS:-6}" numbrio_site numbrio_test_site numbrio_web_floor_site numbrio_site_copies 2>&1 \
  | { grep -v 'Asyncify removelist contained a non-' || true; }

echo "The site: $build_dir/site/"
if [ "$serve" -eq 1 ]; then
  echo "Serving it on http://127.0.0.1:8080/, its compressed copies where the browser takes them (Ctrl-C ends)"
  exec python3 "$here/web/serve.py" "$build_dir/site" 8080 127.0.0.1
fi
