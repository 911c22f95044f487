#!/usr/bin/env bash
# Alerts of the real program under a window manager that lags behind, as on
# a busy machine: the window manager is stopped while one alert goes and the
# next one comes (often in the very window the last one left), and goes on
# once the program waits for it. Every alert must then be kept above the
# other windows and off the task bar, as the window manager has it.
#
# Usage: test_alert_above.sh NUMBRIO SCREENSHOT_FOLDER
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

ROUNDS=6
work="$HARNESS_DIR/cwd"
mkdir -p "$work"
harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"
left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
first_window_at "Numbrio" "$left $top 367 270" "the program starts and shows its main window"
main=$(harness_window_id Numbrio)

kept_above() {
    local states
    states=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    case "$states" in
    *_NET_WM_STATE_ABOVE*_NET_WM_STATE_SKIP_TASKBAR* | *_NET_WM_STATE_SKIP_TASKBAR*_NET_WM_STATE_ABOVE*) return 0 ;;
    esac
    echo "window $1: $states"
    return 1
}

harness_key 1
poll $((HARNESS_TIMEOUT * 20)) 0.05 active_window_besides "$main" >/dev/null
for round in $(seq "$ROUNDS"); do
    kill -STOP "$HARNESS_WM_PID"
    harness_key Return
    sleep 0.2
    harness_key 1
    sleep 0.2
    kill -CONT "$HARNESS_WM_PID"
    poll $((HARNESS_TIMEOUT * 20)) 0.05 active_window_besides "$main" >/dev/null
    alert=$POLL_SAID
    check "alert $round is kept above the other windows and off the task bar" \
        poll $((HARNESS_TIMEOUT * 5)) 0.2 kept_above "$alert"
done
import -window root "$shots/realwindow_alert_above.png"

harness_key Return
harness_key alt+q
harness_wait_exit 2 || { harness_key Return; harness_wait_exit 20; }
check "the program ends with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]

[ $failures -eq 0 ] || exit 1
