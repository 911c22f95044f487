#!/usr/bin/env bash
# The real program on a high-density screen: with Xft.dpi at 192 every window
# is shown at twice its size, the platform's screen is half the display, and
# a click on an answer button where it shows answers it.
#
# Usage: test_scaled.sh NUMBRIO SCREENSHOT_FOLDER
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
if missing=$(harness_tools_missing xrdb); then
    echo "skipped: $missing not installed"
    exit 77
fi

ACTIVE_CAPTION="0 0 128"
INACTIVE_CAPTION="128 128 128"

work="$HARNESS_DIR/cwd"
mkdir -p "$work"
harness_start_display || exit 1
echo "Xft.dpi: 192" | xrdb -merge
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env -u GDK_SCALE SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"

# The platform's screen is 512 x 384; the main window, 367 x 270 there, is
# centred on it and shown at twice that.
left=$((2 * ((512 - 367) / 2))) top=$((2 * ((384 - 270) / 2)))
first_window_at "Numbrio" "$left $top 734 540" "the main window is 734 x 540 device pixels, centred"
check "the main window is drawn and active" \
    pixel_becomes "$shots/realwindow_scaled_start.png" $((left + 50)) $((top + 6)) "$ACTIVE_CAPTION"

# The first answer button's centre is at (310, 61) of the inner area, which
# starts at (1, 41) of the window: twice that on the screen.
harness_click $((left + 2 * (1 + 310))) $((top + 2 * (41 + 61)))
check "a click on the answer button's scaled place brings the alert" \
    pixel_becomes "$shots/realwindow_scaled_alert.png" $((left + 50)) $((top + 6)) "$INACTIVE_CAPTION"
harness_key Return
check "Enter closes the alert" \
    pixel_becomes "$shots/realwindow_scaled_next.png" $((left + 50)) $((top + 6)) "$ACTIVE_CAPTION"
quit_through_totals $((left + 50)) $((top + 6))
check "the program ends with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]
totals=$(grep -aoE '^[A-Za-z]+: [0-9]+ total' "$work/numbrio.rpt" | awk '{ sum += $2 } END { print sum + 0 }')
check "the report counts the one answer" [ "$totals" = 1 ]

[ $failures -eq 0 ] || exit 1
