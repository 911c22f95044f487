#!/usr/bin/env bash
# Installs whatever Numbrio needs to build, run and test that this machine lacks.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core libpng-dev libsdl2-dev libx11-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool openbox wmctrl x11-utils x11-xserver-utils imagemagick faketime chromium
  clang-14 libclang-rt-14-dev
)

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
