#!/usr/bin/env bash
# One contact sheet per language, for a translator to look at: every window,
# the window menu and every alert of the program in that language, as the
# languages test draws them on the headless backend (checking as it goes
# that each text fits), laid out on one picture with the name of each.
# English comes first, to hold beside the others.
#
# Usage: scripts/contact-sheets.sh [LL...]   (every language when none named)
# The sheets are build/screenshots/contact-LL.png (BUILD_DIR for another
# build folder), which is built first as scripts/build.sh builds it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if ! command -v montage >/dev/null; then
  echo "contact-sheets.sh: montage is missing: apt-get install imagemagick (or scripts/setup.sh test)" >&2
  exit 1
fi
languages=("$@")
if [ ${#languages[@]} -eq 0 ]; then
  mapfile -t languages < <(grep -v '^\s*$' po/LINGUAS)
  languages=(en "${languages[@]}")
fi

BUILD_DIR=$build BUILD_TARGETS=numbrio_tests scripts/build.sh >/dev/null
shots=$build/screenshots
if ! "$build/tests/numbrio_tests" --gtest_filter='LanguagesTest.*' --gtest_brief=1; then
  echo "contact-sheets.sh: the languages test failed (above); the sheets show what it drew" >&2
fi

font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
[ -f "$font" ] || font=DejaVu-Sans
# The windows in the order a child meets them, then the ones only some
# languages have (their own signs on the card).
order=(main window-menu configure configure-help help about right wrong totals error
  signs-times-line signs-times-column signs-divided-line signs-alert)
background='#e0e0e0'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for language in "${languages[@]}"; do
  tiles=()
  for shot in "${order[@]}"; do
    file=$shots/lang-$language-$shot.png
    [ -f "$file" ] || continue
    # Each picture with its name right under it, whatever its height.
    tile=$work/$language-${#tiles[@]}.png
    convert "$file" \( -background "$background" -font "$font" -pointsize 14 "label:$shot" \) \
      -background "$background" -gravity center -append "$tile"
    tiles+=("$tile")
  done
  if [ ${#tiles[@]} -eq 0 ]; then
    echo "contact-sheets.sh: nothing drawn for $language (is it in po/LINGUAS?)" >&2
    continue
  fi
  sheet=$shots/contact-$language.png
  montage "${tiles[@]}" -tile 4x -geometry +12+12 -gravity north -background "$background" \
    -font "$font" -pointsize 20 -title "$language" "$sheet"
  echo "$sheet"
done
