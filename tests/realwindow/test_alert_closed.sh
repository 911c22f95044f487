#!/usr/bin/env bash
# Alerts of the real program closed by others, under a window manager: an
# answer's alert whose window another program destroys (xdotool windowclose),
# one the window manager is asked to close (wmctrl -c, as its close button or
# Alt+F4 would), and the totals destroyed at Quit. Each ends as its OK would:
# the main window takes the keys again, and the totals' end writes the block
# and ends with 0. Left open, each would be an invisible box that keeps every
# key and click from the main window.
#
# Usage: test_alert_closed.sh NUMBRIO SCREENSHOT_FOLDER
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
if missing=$(harness_tools_missing wmctrl); then
    echo "skipped: $missing not installed"
    exit 77
fi

ACTIVE_CAPTION="0 0 128"
work="$HARNESS_DIR/cwd"
mkdir -p "$work"
report="$work/numbrio.rpt"
harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"
left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
first_window_at "Numbrio" "$left $top 367 270" "the program starts and shows its main window"
main=$(harness_window_id Numbrio)

# Opens a box with the keys; its window in $box, none when it did not come.
open_box() {
    box=""
    harness_key "$1"
    # shellcheck disable=SC2086 # none, or the box closed last
    poll $((HARNESS_TIMEOUT * 20)) 0.05 active_window_besides "$main" ${closed:-} >/dev/null && box=$POLL_SAID
    [ -n "$box" ]
}

check "an answer's key opens its alert" open_box 1
closed=$box
[ -n "$closed" ] && xdotool windowclose "$closed"
check "an alert destroyed by another program ends: the main window is active again" \
    pixel_becomes "$shots/realwindow_closed_destroyed.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

check "the main window's keys answer again: the next alert" open_box 2
closed=$box
[ -n "$closed" ] && wmctrl -i -c "$closed"
check "an alert the window manager closes ends: the main window is active again" \
    pixel_becomes "$shots/realwindow_closed_by_wm.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

check "Alt+Q shows the totals" open_box alt+q
[ -n "$box" ] && xdotool windowclose "$box"
if harness_wait_exit 20; then
    check "the totals destroyed by another program end the program with status 0" [ "$HARNESS_STATUS" = 0 ]
else
    fail "the totals destroyed by another program end the program" "it still runs"
fi
answered=$(grep -aoE '^[A-Za-z]+: [0-9]+ total' "$report" 2>/dev/null | awk '{ sum += $2 } END { print sum + 0 }')
check "the report holds the block of both answers" [ "$answered" = 2 ]

[ $failures -eq 0 ] || exit 1
