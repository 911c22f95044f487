#!/usr/bin/env bash
# A drill that ends without Quit, on a real X server under a window manager:
# SIGTERM, SIGHUP and SIGINT (the last with the configure window open, SIGHUP
# with an answer's alert open), the connection killed by another client
# (xkill), the main window destroyed by another program (xdotool
# windowclose), and the X server itself ending. Each run must leave the block
# Quit would have written and end with the end's own status: the signal's,
# 1 for a display that is gone, 0 after the totals of a closed window.
#
# Usage: test_session_end.sh NUMBRIO SCREENSHOT_FOLDER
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
if missing=$(harness_tools_missing xkill); then
    echo "skipped: $missing not installed"
    exit 77
fi

ACTIVE_CAPTION="0 0 128"
INACTIVE_CAPTION="128 128 128"
left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
work="$HARNESS_DIR/cwd"
mkdir -p "$work"
report="$work/numbrio.rpt"

# Starts the program with an old report beside it and answers two problems
# with the keys, each alert closed with Enter.
start_drill() {
    local name=$1
    printf 'an older run\r\n' >"$report"
    # A shell starts a command in the background with SIGINT ignored, and the
    # program keeps a signal it was started to ignore; a terminal's Ctrl+C
    # comes to a program in the foreground, which has it at its default.
    harness_start env --default-signal=INT SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"
    first_window_at "Numbrio" "$left $top 367 270" "$name: the program shows its main window"
    for key in 1 2; do
        harness_key "$key"
        pixel_becomes "$shots/realwindow_end_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION" >/dev/null
        harness_key Return
        pixel_becomes "$shots/realwindow_end_next.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION" >/dev/null
    done
}

# The block after the old report: whole, with ANSWERED answers in its totals.
block_holds() {
    local answered=$1 totals
    [ "$(head -n 1 "$report")" = $'an older run\r' ] || { echo "the old report is not in front"; return 1; }
    totals=$(grep -aoE '^[A-Za-z]+: [0-9]+ total' "$report" | awk '{ sum += $2 } END { print sum + 0 }')
    [ "$totals" = "$answered" ] || { echo "the block counts $totals answers"; return 1; }
    [ "$(tail -c 4 "$report" | od -An -c | tr -d ' ')" = '\r\n\r\n' ] || { echo "the block is cut short"; return 1; }
    [ "$(grep -c 'total, ' "$report")" = 4 ] || { echo "not one block of four totals"; return 1; }
}

shown_now() { [ -n "$(harness_window_id "$1")" ] || { echo "$1 is not shown"; return 1; }; }
# The window that has the keyboard is the size of the totals box.
totals_now() {
    local size
    size=$(xwininfo -id "$(xdotool getactivewindow 2>/dev/null)" 2>/dev/null | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }')
    [ "$size" = 348x144 ] || { echo "the active window is $size"; return 1; }
}

ends_with() {
    local name=$1 status=$2 answered=$3
    if ! harness_wait_exit 20; then
        fail "$name: the program ends by itself" "it still runs"
        kill "$HARNESS_PID" 2>/dev/null
        harness_wait_exit 5
        return
    fi
    check "$name: the program ends with status $status" [ "$HARNESS_STATUS" = "$status" ]
    check "$name: the report holds the drill's block" block_holds "$answered"
}

harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1

start_drill "SIGTERM"
kill -TERM "$HARNESS_PID"
ends_with "SIGTERM in the drill" 143 2

start_drill "SIGHUP"
harness_key 3
pixel_becomes "$shots/realwindow_end_open_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION" >/dev/null
kill -HUP "$HARNESS_PID"
ends_with "SIGHUP with an answer's alert open" 129 3

start_drill "SIGINT"
harness_key alt+c
poll $((HARNESS_TIMEOUT * 20)) 0.05 shown_now "Configure the Problems" >/dev/null
kill -INT "$HARNESS_PID"
ends_with "SIGINT with the configure window open" 130 2

start_drill "xkill"
xkill -id "$(harness_window_id Numbrio)" >/dev/null 2>&1
ends_with "the connection killed by xkill" 1 2
check "the connection killed by xkill: the program says so" grep -q "connection to the display was lost" "$HARNESS_ERR"

start_drill "windowclose"
xdotool windowclose "$(harness_window_id Numbrio)"
check "the main window destroyed by another program: the totals are shown" \
    poll $((HARNESS_TIMEOUT * 20)) 0.05 totals_now
# Where the main window was, only the box's own grey face is left.
check "the totals are drawn where the main window was" \
    pixel_becomes "$shots/realwindow_end_totals.png" $((left + 17)) $((top + 191)) "192 192 192"
harness_key Return
ends_with "the main window destroyed by another program" 0 2

start_drill "X server"
kill "$HARNESS_XVFB_PID"
wait "$HARNESS_XVFB_PID" 2>/dev/null
HARNESS_XVFB_PID=""
ends_with "the X server ended" 1 2
check "the X server ended: the program says so" grep -q "connection to the display was lost" "$HARNESS_ERR"

[ $failures -eq 0 ] || exit 1
