#!/usr/bin/env bash
# The configure window of the real program on a real X server, driven as a
# user drives it: Alt+C shows it, a range selector fills the fields, typed
# values reach the settings file through another choice and Save, and the
# two windows can stand side by side.
#
# Usage: test_configure.sh NUMBRIO SCREENSHOT_FOLDER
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

SCREEN_WIDTH=1024
SCREEN_HEIGHT=768
MAIN_TITLE="Numbrio"
CONFIGURE_TITLE="Configure the Problems"
ACTIVE_CAPTION="0 0 128"
GREY="192 192 192"


# ---- Start-up ------------------------------------------------------------------

# A settings file in the current directory is the one Save writes back.
work="$HARNESS_DIR/cwd"
mkdir -p "$work"
printf '[Operations]\r\nType=15\r\n' >"$work/numbrio.ini"
ini="$work/numbrio.ini"

harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"

main_left=$(((SCREEN_WIDTH - 367) / 2)) main_top=$(((SCREEN_HEIGHT - 270) / 2))
first_window_at "$MAIN_TITLE" "$main_left $main_top 367 270" "the program starts and shows its main window"
check "the main window is drawn" \
    pixel_becomes "$shots/realwindow_configure_start.png" $((main_left + 25)) $((main_top + 3)) "$ACTIVE_CAPTION"
# Made and hidden before the program first rests, it never reaches the
# desktop, where a window manager still framing it as it went would destroy
# the frame while SDL asks about it.
check "the configure window starts hidden, never shown" never_on_desktop "$CONFIGURE_TITLE"

# ---- Alt+C -------------------------------------------------------------------------

# A click on the card gives the main window the keyboard without doing anything else.
harness_click $((main_left + 60)) $((main_top + 100))
harness_key alt+c
left=$(((SCREEN_WIDTH - 302) / 2)) top=$(((SCREEN_HEIGHT - 365) / 2))
check "Alt+C shows the configure window centred on the screen" \
    window_at "$CONFIGURE_TITLE" "$left $top 302 365"
inner_x=$((left + 1)) inner_y=$((top + 21))
check "the configure window is active and drawn in grey" \
    pixel_becomes "$shots/realwindow_configure_shown.png" $((left + 5)) $((top + 3)) "$ACTIVE_CAPTION"
check "its background between the frames is grey" \
    pixel_becomes "$shots/realwindow_configure_shown.png" $((inner_x + 150)) $((inner_y + 275)) "$GREY"
check "the Minimum field starts empty" field_shows_text $((inner_x + 180)) $((inner_y + 160)) no

# ---- A kind, typed values, another kind, Save ------------------------------------------

# Clicks at a point of the configure window's inner area; the points used
# are the centres of its controls.
click_inner() { harness_click $((inner_x + $1)) $((inner_y + $2)); }
# Clicks into a field, selects what it holds and types over it.
type_inner() {
    click_inner "$1" "$2"
    harness_key ctrl+a
    harness_type "$3"
}

click_inner 95 155 # ADD
check "a click on ADD fills the Minimum field" field_shows_text $((inner_x + 180)) $((inner_y + 160)) yes
check "and the Maximum field" field_shows_text $((inner_x + 180)) $((inner_y + 230)) yes
import -window root "$shots/realwindow_configure_add.png"

type_inner 230 175 30 # Minimum
type_inner 230 245 5  # Maximum
click_inner 95 185    # SUBTRACT
click_inner 212 80    # the DIVIDE check box
click_inner 236 305   # Save
check "Save writes the addition range, put in order" file_holds "$ini" $'AddMin=5\r'
check "Save writes the addition maximum" file_holds "$ini" $'AddMax=30\r'
check "Save writes the kinds without division" file_holds "$ini" $'Type=7\r'

# ---- Side by side ------------------------------------------------------------------

# Both windows are centred, so the configure window covers most of the main
# window; their captions drag them apart.
harness_drag $((left + 150)) $((top + 10)) 175 0
left=$((left + 175))
check "dragging its caption moves the configure window" window_at "$CONFIGURE_TITLE" "$left $top 302 365"
harness_drag $((main_left + 150)) $((main_top + 10)) -180 0
main_left=$((main_left - 180))
check "dragging its caption moves the main window" window_at "$MAIN_TITLE" "$main_left $main_top 367 270"
check "the two windows stand side by side, the main window active" \
    pixel_becomes "$shots/realwindow_configure_beside_main.png" $((main_left + 25)) $((main_top + 3)) "$ACTIVE_CAPTION"

# The configure window stays usable beside the drill: OK puts it away.
inner_x=$((left + 1))
click_inner 63 305 # OK
check "OK hides the configure window" window_goes_away "$CONFIGURE_TITLE"

harness_click $((main_left + 60)) $((main_top + 100))
harness_key alt+q
if harness_wait_exit "$HARNESS_TIMEOUT"; then
    check "Alt+Q ends the program with status 0" test "$HARNESS_STATUS" -eq 0
else
    fail "the program ends after Alt+Q"
fi

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    sed 's/^/    stderr: /' "$HARNESS_ERR"
    exit 1
fi
echo "screenshots: $shots/realwindow_configure_add.png $shots/realwindow_configure_beside_main.png"
exit 0
