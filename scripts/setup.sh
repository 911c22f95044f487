#!/usr/bin/env bash
# Installs the Debian packages Numbrio needs that this machine lacks.
# Usage: setup.sh [run|package|web|test]
#   run      what building and running the program need (the default)
#   package  that, and what making the Debian package needs
#   web      what building the web version needs (scripts/web.sh)
#   test     run's and package's, and the tools the tests, the benchmarks
#            and CI use
set -euo pipefail
what=${1:-run}

# One package a line, so that a list grows without its neighbours changing.
run_packages=(
  g++
  cmake
  ninja-build
  pkg-config
  libfreetype-dev
  libfontconfig-dev
  libpng-dev
  libsdl2-2.0-0
  libx11-dev
  fonts-liberation2
  fonts-dejavu-core
  gettext
)
# cpack reads the package's dependencies from the programs with these two.
package_packages=(
  file
  dpkg-dev
)
test_packages=(
  libsdl2-dev
  googletest
  libgtest-dev
  xvfb
  xdotool
  openbox
  wmctrl
  x11-utils
  x11-xserver-utils
  x11-xkb-utils
  imagemagick
  faketime
  locales
  acl
  clang-14
  libclang-rt-14-dev
  desktop-file-utils
  appstream
  mandoc
  chromium
  shellcheck
  eslint
  clang-format-16
  lintian
  mmdebstrap
)
# The web version: the compiler, the font cutter, what builds FreeType
# from its source package, and brotli for the site's smallest copies.
web_packages=(
  emscripten
  fonttools
  brotli
  fonts-liberation2
  cmake
  ninja-build
  dpkg-dev
  python3
  gzip
)

case $what in
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|package|web|test]" >&2; exit 2 ;;
esac

# SDL's headers without libsdl2-dev's hundred further packages (GL, Wayland,
# sound and input development files the program never includes): the
# package itself is unpacked into build-deps/sdl2, where CMake looks when
# pkg-config finds no sdl2, and linked against the SDL library installed.
sdl_headers() {
  pkg-config --exists sdl2 2>/dev/null && return 0
  local top dir download lib
  top=$(cd "$(dirname "$0")/.." && pwd)
  dir=$top/build-deps/sdl2
  [ -f "$dir/usr/include/SDL2/SDL.h" ] && return 0
  download=$(mktemp -d)
  (cd "$download" && apt-get download -qq libsdl2-dev >/dev/null 2>&1) \
    || { "${sudo[@]}" apt-get update -qq && (cd "$download" && apt-get download -qq libsdl2-dev); }
  rm -rf "$dir" && mkdir -p "$dir"
  dpkg-deb -x "$download"/libsdl2-dev_*.deb "$dir"
  rm -rf "$download"
  for lib in "$dir"/usr/lib/*/libSDL2.so; do
    ln -sf "/usr/lib/$(basename "$(dirname "$lib")")/libSDL2-2.0.so.0" "$lib"
  done
}

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "$what" != test ] && sdl_headers
exit 0
