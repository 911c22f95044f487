#!/usr/bin/env bash
# The platform's demonstration program on a real X server, driven as a user
# would drive it: where its windows appear, what clicks, keys and the window
# manager's close requests do, and what stands on the screen afterwards.
#
# Usage: test_demo_window.sh DEMO SCREENSHOT_FOLDER
# Exits 0 when every check passed, 1 otherwise, 77 when a tool is missing.

# The checks below are called by name, through check.
# shellcheck disable=SC2317
set -u
demo=$1
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_harness.sh
source "$here/xvfb_harness.sh"
# shellcheck source=checks.sh
source "$here/checks.sh"

if missing=$(harness_tools_missing openbox wmctrl xwininfo xprop xmodmap import convert timeout); then
    echo "skipped: $missing not installed"
    exit 77
fi
mkdir -p "$shots"
trap harness_cleanup EXIT
harness_workdir

# What the desktop's own libraries leave behind (SDL's session bus
# connection, fontconfig's parsed configuration) is theirs: a build with the
# leak checker must not fail on it. The headless tests watch our own use of
# fontconfig. The leak checker's list of what it let pass would be a second
# line on stderr.
if [[ "${LSAN_OPTIONS:-}" != *suppressions=* ]]; then
    printf 'leak:libdbus-1.so\nleak:libfontconfig.so\n' >"$HARNESS_DIR/lsan.supp"
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$HARNESS_DIR/lsan.supp"
fi
export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"

# The screen Xvfb is started with; the demo centres its window on it.
SCREEN_WIDTH=1024
SCREEN_HEIGHT=768
ACTIVE_CAPTION="0 0 128"
INACTIVE_CAPTION="128 128 128"
FACE="192 192 192"

# "left top width height" of a line such as "window 352 284 320 200".
printed_rect() { grep -m1 -E "^$1 " "$HARNESS_OUT" | cut -d' ' -f2-; }

# The demo's windows that the window manager leaves alone, such as a
# drop-down menu, and that are shown.
popup_count() {
    local id info count=0
    for id in $(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+'); do
        info=$(xwininfo -id "$id")
        grep -q 'Override Redirect State: yes' <<<"$info" && grep -q 'Map State: IsViewable' <<<"$info" &&
            xprop -id "$id" _NET_WM_PID | grep -q "= $HARNESS_PID\$" && count=$((count + 1))
    done
    echo "$count"
}

popups_become() {
    local expected=$1 waited=0
    until [ "$(popup_count)" -eq "$expected" ]; do
        [ "$waited" -ge 50 ] && return 1
        sleep 0.1
        waited=$((waited + 1))
    done
}

no_output_line() { ! grep -qE -- "$1" "$HARNESS_OUT"; }

window_property() { xprop -id "$(harness_window_id "$1")" "$2"; }

window_iconic() { xprop -id "$(xdotool search --name "^$1\$" | head -n 1)" WM_STATE | grep -q Iconic; }

# ---- No display --------------------------------------------------------------

# One line on stderr that names the trouble, nothing on stdout, a failing exit.
fails_without_display() {
    local err="$HARNESS_DIR/no-display.err" out status
    out=$(timeout 30 env "$@" "$demo" 2>"$err")
    status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ] || [ -n "$out" ]; then
        echo "  exit status $status, output '$out'"
        return 1
    fi
    if [ "$(wc -l <"$err")" -ne 1 ] || ! grep -qE '^numbrio: cannot open a display \(.+\)$' "$err"; then
        echo "  stderr was:"
        sed 's/^/    /' "$err"
        return 1
    fi
}

free_display=4711
while [ -e "/tmp/.X$free_display-lock" ] || [ -e "/tmp/.X11-unix/X$free_display" ]; do
    free_display=$((free_display + 1))
done
check "without DISPLAY the demo says so in one line and fails" fails_without_display -u DISPLAY
check "with DISPLAY naming no server the demo says so in one line and fails" \
    fails_without_display DISPLAY=":$free_display"

# ---- Under a window manager ------------------------------------------------------

harness_start_display || exit 1
harness_start_wm || exit 1
harness_start "$demo" --second-window --timing
if ! harness_wait_line '^second ' || ! harness_wait_line '^frame ' "$HARNESS_TIMEOUT" 2; then
    fail "the demo starts and shows its windows"
    cat "$HARNESS_ERR"
    exit 1
fi
read -r left top width height <<<"$(printed_rect window)"
read -r button_left button_top button_width button_height <<<"$(printed_rect button)"
read -r second_left second_top _ _ <<<"$(printed_rect second)"

check "the window is centred on the screen by the metrics" \
    test "$left $top" = "$(((SCREEN_WIDTH - width) / 2)) $(((SCREEN_HEIGHT - height) / 2))"
check "the window stands on the screen exactly at its outer rectangle" \
    window_at "Platform demo" "$left $top $width $height"
check "the window carries the application icon for the task bar" \
    grep -q 'Icon (32 x 32)' <(window_property "Platform demo" _NET_WM_ICON)
check "the active window's caption is drawn on the screen" \
    pixel_becomes "$shots/realwindow_demo.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"
check "the inner area shows the window's grey" \
    pixel_becomes "$shots/realwindow_demo.png" $((left + width - 20)) $((top + height - 20)) "$FACE"
check "the inactive second window's caption is grey" \
    pixel_becomes "$shots/realwindow_demo.png" $((second_left + 5)) $((second_top + 3)) "$INACTIVE_CAPTION"

harness_click $((button_left + button_width / 2)) $((button_top + button_height / 2))
check "a click on the push button commands it" harness_wait_line '^click 101$'

check "the window has its menu bar" grep -q '^menu-bar yes' "$HARNESS_OUT"
harness_key alt+f
check "Alt+F chooses the File menu" harness_wait_line '^menu 1$'

harness_click $((left + 10)) $((top + 10))
check "the system-menu box opens the system menu as a pop-up" popups_become 1
import -window root "$shots/realwindow_system_menu.png"
harness_key Escape
check "Escape closes the system menu" popups_become 0

wmctrl -F -c "Caption only"
sleep 1
check "a close request to a window without a system menu is ignored" no_output_line '^close'
check "the window without a system menu stays" test -n "$(harness_window_id "Caption only")"

# The window manager takes a press on a caption for itself, to drag with.
harness_press $((second_left + 5)) $((second_top + 10))
check "a click on an inactive window's caption activates it" \
    pixel_becomes "$shots/realwindow_second_active.png" $((second_left + 5)) $((second_top + 3)) "$ACTIVE_CAPTION"

harness_drag $((left + width / 2 + 40)) $((top + 10)) 60 40
left=$((left + 60)) top=$((top + 40)) button_left=$((button_left + 60)) button_top=$((button_top + 40))
check "dragging the caption moves the window" window_at "Platform demo" "$left $top $width $height"
harness_click $((button_left + button_width / 2)) $((button_top + button_height / 2))
check "the platform knows where the window was dragged to" harness_wait_line '^click 101$' 5 2

harness_click $((left + width - 10)) $((top + 10))
check "the minimise box minimises the window" harness_wait_line '^minimized$'
check "the window manager shows the window as minimised" window_iconic "Platform demo"
wmctrl -F -a "Platform demo"
check "restoring from the window manager reaches the platform" harness_wait_line '^restored$'
check "the restored window is drawn again" \
    pixel_becomes "$shots/realwindow_restored.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

wmctrl -F -c "Platform demo"
check "the window manager's close request reaches a window with a system menu" harness_wait_line '^close$'
if harness_wait_exit "$HARNESS_TIMEOUT"; then
    check "the demo ends with status 0 on close" test "$HARNESS_STATUS" -eq 0
else
    fail "the demo ends after close"
fi

# ---- Without a window manager: the alert box -----------------------------------------

harness_stop_wm
harness_start env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$HARNESS_DIR/beep.raw" "$demo" --alert --timing
if ! harness_wait_line '^frame '; then
    fail "the demo starts without a window manager"
    cat "$HARNESS_ERR"
    exit 1
fi
read -r left top width height <<<"$(printed_rect window)"
read -r button_left button_top button_width button_height <<<"$(printed_rect button)"
check "without a window manager too the window stands at its outer rectangle" \
    window_at "Platform demo" "$left $top $width $height"

# Keys reach the focus, the window itself until its button is clicked.
harness_bind_keys division eacute
harness_type "a÷é"
check "typed text arrives as Unicode characters" harness_wait_line '^char 233$'
check "typed characters come in order" test "$(grep '^char' "$HARNESS_OUT" | tr '\n' ' ')" = "char 97 char 247 char 233 "
harness_key F5 Home Delete
check "keys arrive with the platform's codes" harness_wait_line '^key 263$'
check "F5 and Home are mapped" test "$(grep -E '^key (293|261)$' "$HARNESS_OUT" | tr '\n' ' ')" = "key 293 key 261 "
harness_key alt+h
check "Alt+H chooses the Help menu" harness_wait_line '^menu 2$'
check "Alt with a letter types nothing" no_output_line '^char 104$'
harness_key ctrl+c
harness_wait_line '^copied$'
harness_key ctrl+v
check "the clipboard keeps a UTF-8 text through the desktop" \
    harness_wait_line '^pasted 49 50 32 195 183 32 52 32 61 32 51$'

harness_click $((button_left + button_width / 2)) $((button_top + button_height / 2))
check "the click that opens the alert is heard" harness_wait_line '^click 101$'
alert=""
for _ in $(seq 100); do
    alert=$(harness_window_geometry "Demo alert") && break
    sleep 0.05
done
read -r alert_left alert_top alert_width alert_height <<<"$alert"
check "the alert box appears centred on the screen" test "$alert_left $alert_top" = \
    "$(((SCREEN_WIDTH - alert_width) / 2)) $(((SCREEN_HEIGHT - alert_height) / 2))"
check "the alert box asks to stay above the other windows and off the task bar" \
    grep -qE '_NET_WM_STATE_ABOVE.*_NET_WM_STATE_SKIP_TASKBAR|_NET_WM_STATE_SKIP_TASKBAR.*_NET_WM_STATE_ABOVE' \
    <(window_property "Demo alert" _NET_WM_STATE)
check "the alert box is active and drawn" \
    pixel_becomes "$shots/realwindow_alert.png" $((alert_left + 10)) $((alert_top + 10)) "$ACTIVE_CAPTION"
check "the window below the alert is inactive" \
    pixel_becomes "$shots/realwindow_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"

harness_click $((left + 10)) $((top + height - 10))
sleep 0.5
check "a click on the window below leaves the alert on top" \
    pixel_becomes "$shots/realwindow_alert.png" $((alert_left + 10)) $((alert_top + 10)) "$ACTIVE_CAPTION"
harness_key Return
check "Enter closes the alert" harness_wait_line '^alert 1$'

loudest=$(od -An -v -t d2 "$HARNESS_DIR/beep.raw" 2>/dev/null |
    awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }')
check "the alert's beep was played" test "$loudest" -gt 1000

harness_key alt+F4
check "Alt+F4 closes the window" harness_wait_line '^close$'
if harness_wait_exit "$HARNESS_TIMEOUT"; then
    check "the demo ends with status 0 after Alt+F4" test "$HARNESS_STATUS" -eq 0
else
    fail "the demo ends after Alt+F4"
fi

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed; the demo's output was:"
    sed 's/^/    /' "$HARNESS_OUT"
    sed 's/^/    stderr: /' "$HARNESS_ERR"
    exit 1
fi
echo "screenshots: $shots/realwindow_*.png"
exit 0
