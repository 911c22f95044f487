#!/usr/bin/env bash
# The drill of the real program on a real X server, as a user goes through
# it: a click on an answer button, Enter on the alert, answers from the
# keypad and the top row, Alt+Q, Enter on the totals; then the block the run
# added to the report file.
#
# Usage: test_drill.sh NUMBRIO SCREENSHOT_FOLDER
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

ACTIVE_CAPTION="0 0 128"
INACTIVE_CAPTION="128 128 128"

work="$HARNESS_DIR/cwd"
mkdir -p "$work"
printf 'an older run\r\n' >"$work/numbrio.rpt"

harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"

left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
first_window_at "Numbrio" "$left $top 367 270" "the program starts and shows its main window centred"
check "the main window is drawn and active" \
    pixel_becomes "$shots/realwindow_drill_start.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

# The inner area starts under the caption and the menu bar; the first answer
# button's centre is at (310, 61) of it.
harness_click $((left + 1 + 310)) $((top + 41 + 61))
check "an answer brings the alert, which takes the activation" \
    pixel_becomes "$shots/realwindow_drill_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
harness_key Return
check "Enter closes the alert" \
    pixel_becomes "$shots/realwindow_drill_next.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

# The keys answer too: the keypad's 3 held down pushes in the third button
# (its top-left corner turns from white to the shadow's grey), its release
# answers; then the top row's 5.
xdotool keydown KP_3
check "a held keypad 3 pushes in the third answer button" \
    pixel_becomes "$shots/realwindow_drill_key_down.png" $((left + 1 + 275)) $((top + 41 + 45 + 64)) "128 128 128"
check "no answer while the key is down" \
    pixel_is "$shots/realwindow_drill_key_held.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"
xdotool keyup KP_3
check "its release answers: the alert" \
    pixel_becomes "$shots/realwindow_drill_key_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
harness_key Return
check "Enter closes the alert; the button stands out again" \
    pixel_becomes "$shots/realwindow_drill_key_next.png" $((left + 1 + 275)) $((top + 41 + 45 + 64)) "255 255 255"
harness_key 5
check "the top row's 5 answers" \
    pixel_becomes "$shots/realwindow_drill_key5_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
harness_key Return
check "Enter closes that alert" \
    pixel_becomes "$shots/realwindow_drill_key5_next.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"
harness_key alt+q
check "Alt+Q shows the totals" \
    pixel_becomes "$shots/realwindow_drill_totals.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
harness_key Return
harness_wait_exit 20
check "the program ends with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]

report="$work/numbrio.rpt"
check "the old report stays in front" [ "$(head -n 1 "$report")" = $'an older run\r' ]
first_line=$(sed -n 2p "$report" | tr -d '\r')
check "the block opens with the date and time in 24 characters" \
    [ ${#first_line} -eq 24 ]
totals=$(grep -aoE '^[A-Za-z]+: [0-9]+ total' "$report" | awk '{ sum += $2 } END { print sum + 0 }')
check "the four summary lines count the click's and the keys' answers" [ "$totals" = 3 ]
check "the block ends with an empty line" [ "$(tail -c 4 "$report" | od -An -c | tr -d ' ')" = '\r\n\r\n' ]

[ $failures -eq 0 ] || exit 1
