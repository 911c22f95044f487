#!/usr/bin/env bash
# The real program's Quit when its report is in trouble, on a real X server
# under a window manager:
# - another process keeps the report's lock (flock -x numbrio.rpt sleep 600):
#   Quit once hung for ever; now the program ends a few seconds after the
#   totals, with its block added, also when a logout (SIGTERM) comes during
#   the wait (Quit is under way, and ends as Quit does, with 0);
# - the report's folder is gone: a box says which file and why, and Enter
#   saves the block in the home folder; the status is the failure's (232).
#
# Usage: test_report_trouble.sh NUMBRIO SCREENSHOT_FOLDER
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
if missing=$(harness_tools_missing flock); then
    echo "skipped: $missing not installed"
    exit 77
fi

ACTIVE_CAPTION="0 0 128"
INACTIVE_CAPTION="128 128 128"
left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
work="$HARNESS_DIR/cwd"
home="$HARNESS_DIR/home"
mkdir -p "$work" "$home"
report="$work/numbrio.rpt"

# Starts the program and answers one problem with the key 1.
start_drill() {
    local name=$1
    harness_start env SDL_AUDIODRIVER=dummy HOME="$home" XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"
    first_window_at "Numbrio" "$left $top 367 270" "$name: the program shows its main window"
    harness_key 1
    pixel_becomes "$shots/realwindow_trouble_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION" >/dev/null
    harness_key Return
    pixel_becomes "$shots/realwindow_trouble_next.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION" >/dev/null
}

# Alt+Q and Enter on the totals.
quit_drill() {
    harness_key alt+q
    pixel_becomes "$shots/realwindow_trouble_totals.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION" >/dev/null
    harness_key Return
}

# The file holds the old run, then one block of one answer, whole.
holds_block() {
    local file=$1 old=$2 totals
    [ "$(head -n 1 "$file")" = "$old" ] || { echo "$file does not start with the old run"; return 1; }
    totals=$(grep -aoE '^[A-Za-z]+: [0-9]+ total' "$file" | awk '{ sum += $2 } END { print sum + 0 }')
    [ "$totals" = 1 ] || { echo "$file counts $totals answers"; return 1; }
    [ "$(tail -c 4 "$file" | od -An -c | tr -d ' ')" = '\r\n\r\n' ] || { echo "$file is cut short"; return 1; }
}

ends_within() {
    local name=$1 seconds=$2
    if ! harness_wait_exit "$seconds"; then
        fail "$name: the program ends within $seconds s" "it still runs"
        kill -KILL "$HARNESS_PID" 2>/dev/null
        harness_wait_exit 5
        return 1
    fi
    pass "$name: the program ends within $seconds s"
}

harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1

# Another process keeps the report's lock for ten minutes; as a group of
# its own, so that its sleep goes with it.
printf 'an older run\r\n' >"$report"
setsid flock -x "$report" sleep 600 </dev/null >/dev/null 2>&1 &
holder=$!
let_go() {
    [ -n "$holder" ] && kill -- -"$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
    holder=""
}
trap 'let_go; harness_cleanup' EXIT
poll 100 0.05 grep -q "FLOCK  ADVISORY  WRITE $holder " /proc/locks >/dev/null
start_drill "a held lock"
quit_drill
started=$(date +%s%N)
ends_within "a held lock" 15 && check "a held lock: the status is 0" [ "$HARNESS_STATUS" = 0 ]
waited=$((($(date +%s%N) - started) / 1000000))
echo "# the program ended ${waited} ms after the totals were closed"
check "a held lock: the block is added all the same" holds_block "$report" $'an older run\r'

# The same with a logout during the wait.
printf 'an older run\r\n' >"$report"
start_drill "a logout during the wait"
quit_drill
sleep 0.5
kill -TERM "$HARNESS_PID"
# Quit is under way: it ends as Quit does, once the block is in.
ends_within "a logout during the wait" 15 && check "a logout during the wait: the status is 0" [ "$HARNESS_STATUS" = 0 ]
check "a logout during the wait: the block is added" holds_block "$report" $'an older run\r'
let_go

# The report's folder is gone: the box, then Enter for the home folder.
printf '[ReportFile]\r\nReport=gone/anna.rpt\r\n' >"$work/numbrio.ini"
printf 'an older run at home\r\n' >"$home/anna.rpt"
start_drill "a missing folder"
quit_drill
box_now() {
    local size
    size=$(xwininfo -id "$(xdotool getactivewindow 2>/dev/null)" 2>/dev/null | awk '/^ *Width:/ { w = $NF } END { print w }')
    [ "${size:-0}" -gt 367 ] || { echo "the active window is ${size:-none} wide"; return 1; }
}
check "a missing folder: a box follows the totals" poll $((HARNESS_TIMEOUT * 20)) 0.05 box_now
import -window root "$shots/realwindow_report_cannot_be_written.png" 2>/dev/null
harness_key Return
ends_within "a missing folder" 15 && check "a missing folder: the status is 232" [ "$HARNESS_STATUS" = 232 ]
check "a missing folder: stderr says which file and why" \
    grep -qF "numbrio: the report could not be written to $work/gone/anna.rpt: No such file or directory" "$HARNESS_ERR"
check "a missing folder: stderr says where the block went" \
    grep -qF "numbrio: the drill was saved in $home/anna.rpt instead" "$HARNESS_ERR"
check "a missing folder: the block is in the home folder" holds_block "$home/anna.rpt" $'an older run at home\r'

[ $failures -eq 0 ] || exit 1
