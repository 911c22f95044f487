#!/usr/bin/env bash
# A tap on the main window's caption (press and release with no time
# between, as a touch screen or xdotool gives it) moves nothing: the window
# stays where it is when the pointer goes on, even when the window manager
# takes the pointer only after the release, and the next click does what a
# click does. A press held a moment and dragged still moves the window.
#
# Usage: test_caption_tap.sh NUMBRIO SCREENSHOT_FOLDER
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

INACTIVE_CAPTION="128 128 128"

work="$HARNESS_DIR/cwd"
mkdir -p "$work"
harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env -u GDK_SCALE SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"

left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
first_window_at "Numbrio" "$left $top 367 270" "the program starts and shows its main window centred"

for tap in 1 2 3; do
    harness_click $((left + 120)) $((top + 10))
    xdotool mousemove --sync $((left + 120 + 40 * tap)) $((top + 10 + 30 * tap))
    sleep 0.3
    check "tap $tap on the caption leaves the window where it is" window_at "Numbrio" "$left $top 367 270"
done

# A tap as a busy machine sees it: the program takes the press while the
# button is still down and hands the move to the window manager, which takes
# the pointer only after the release. Nobody hears of that release (the
# window manager grabbed too late, and SDL passes over the release of a press
# it never saw), so the program must see the button up by itself and call
# the move off, or the window would follow the pointer until the next click.
xdotool mousemove --sync $((left + 120)) $((top + 10))
kill -STOP "$HARNESS_PID"
xdotool mousedown 1
sleep 0.2
kill -STOP "$HARNESS_WM_PID"
kill -CONT "$HARNESS_PID"
sleep 0.3
xdotool mouseup 1
sleep 0.2
kill -CONT "$HARNESS_WM_PID"
sleep 0.2
xdotool mousemove --sync $((left + 160)) $((top + 40))
sleep 0.3
check "a tap whose release comes before the window manager takes the pointer moves nothing" \
    window_at "Numbrio" "$left $top 367 270"

# The pointer now rests elsewhere; a click on an answer button answers it,
# which a window manager still moving the window would have taken for itself.
harness_click $((left + 1 + 310)) $((top + 41 + 61))
check "a click after the taps reaches the answer button" \
    pixel_becomes "$shots/realwindow_caption_tap_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
check "the window has not moved" window_at "Numbrio" "$left $top 367 270"
harness_key Return
sleep 0.3

harness_drag $((left + 120)) $((top + 10)) 60 40
check "a held press on the caption still drags the window" window_at "Numbrio" "$((left + 60)) $((top + 40)) 367 270"

quit_through_totals $((left + 60 + 25)) $((top + 40 + 3))
check "the program ends with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]

[ $failures -eq 0 ] || exit 1
