#!/usr/bin/env bash
# Installs the Debian packages Numbrio needs that this machine lacks.
# Usage: setup.sh [run|test]
#   run   what building and running the program need (the default)
#   test  that, and the tools the tests, the benchmarks and CI use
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
  libsdl2-dev
  libx11-dev
  fonts-liberation2
  fonts-dejavu-core
)
test_packages=(
  googletest
  libgtest-dev
  libbenchmark-dev
  xvfb
  xdotool
  openbox
  wmctrl
  x11-utils
  x11-xserver-utils
  imagemagick
  faketime
  clang-14
  libclang-rt-14-dev
  desktop-file-utils
  appstream
  mandoc
  dpkg-dev
  file
  chromium
)

case $what in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
