#!/usr/bin/env bash
# The real program from the keyboard alone, on a desktop that asks for high
# contrast (GTK_THEME=HighContrast): the captions follow the scheme, Tab
# and Enter answer, Tab and Space choose a range, Escape puts the configure
# window away, Alt+Q and Enter end it.
#
# Usage: test_keyboard.sh NUMBRIO SCREENSHOT_FOLDER
# Exits 0 when every check passed, 1 otherwise, 77 when a tool is missing.

set -u
numbrio=$1
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_harness.sh
source "$here/xvfb_harness.sh"
# shellcheck source=checks.sh
source "$here/checks.sh"
start_program_test "$shots"

# High contrast's captions: black when active, white when not.
ACTIVE_CAPTION="0 0 0"
INACTIVE_CAPTION="255 255 255"

work="$HARNESS_DIR/cwd"
mkdir -p "$work"
harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" GTK_THEME=HighContrast "$numbrio"

left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
first_window_at "Numbrio" "$left $top 367 270" "the program starts and shows its main window"
check "high contrast: the active caption is black" \
    pixel_becomes "$shots/realwindow_keyboard_start.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

# The first answer's face, inside its bevel: its number alone is black
# there, until the focus ring comes round it.
face=($((left + 1 + 275 + 3)) $((top + 41 + 45 + 3)) 64 26)
unfocused=$(black_pixels "${face[@]}")
harness_key Tab
check "Tab puts the focus ring on the first answer" poll 50 0.2 more_black_than $((unfocused + 40)) "${face[@]}"
import -window root "$shots/realwindow_keyboard_focus.png"
harness_key Return
check "Enter answers: the alert takes the activation" \
    pixel_becomes "$shots/realwindow_keyboard_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
harness_key Return
check "Enter closes the alert" \
    pixel_becomes "$shots/realwindow_keyboard_next.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

harness_key alt+c
cleft=$(((1024 - 302) / 2)) ctop=$(((768 - 365) / 2))
check "Alt+C shows the configure window" window_at "Configure the Problems" "$cleft $ctop 302 365"
inner_x=$((cleft + 1)) inner_y=$((ctop + 21))
harness_key Tab Tab Tab Tab Tab space
check "Tab to the range selectors and Space chooses ADD: its range fills the fields" \
    field_shows_text $((inner_x + 180)) $((inner_y + 160)) yes
import -window root "$shots/realwindow_keyboard_configure.png"
harness_key Escape
check "Escape puts the configure window away" window_goes_away "Configure the Problems"

harness_key alt+q
check "Alt+Q shows the totals" \
    pixel_becomes "$shots/realwindow_keyboard_totals.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
harness_key Return
harness_wait_exit "$HARNESS_TIMEOUT"
check "the program ends with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    sed 's/^/    stderr: /' "$HARNESS_ERR"
    exit 1
fi
echo "screenshots: $shots/realwindow_keyboard_*.png"
exit 0
