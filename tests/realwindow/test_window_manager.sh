#!/usr/bin/env bash
# The program's windows follow the window manager. With the configure window
# open over the main window, Alt+Tab (openbox's) raises the main window: it
# must be the active one then (its caption blue, the configure window's
# grey), take the answer keys, and take the clicks on its pixels, even where
# the configure window lies hidden under them. A click on the configure
# window's caption brings that one back; another program's window leaves
# neither active.
#
# Usage: test_window_manager.sh NUMBRIO SCREENSHOT_FOLDER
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
harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio"

# Both windows centred: the configure window covers the middle of the main
# window, and its caption shows above it.
left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
config_left=$(((1024 - 302) / 2)) config_top=$(((768 - 365) / 2))
main_caption="$((left + 25)) $((top + 3))"
config_caption="$((config_left + 25)) $((config_top + 3))"
first_window_at "Numbrio" "$left $top 367 270" "the program starts and shows its main window"
main=$(harness_window_id Numbrio)

# Both captions of one screenshot, as "main configure".
captions_are() {
    local file="$shots/realwindow_wm_$1.png" main_pixel config_pixel
    import -window root "$file"
    # shellcheck disable=SC2086 # each caption is "x y"
    main_pixel=$(harness_pixel "$file" $main_caption)
    # shellcheck disable=SC2086
    config_pixel=$(harness_pixel "$file" $config_caption)
    [ "$main_pixel" = "$2" ] && [ "$config_pixel" = "$3" ] && return 0
    echo "the main window's caption is '$main_pixel', the configure window's '$config_pixel'"
    return 1
}
captions_become() { poll $((HARNESS_TIMEOUT * 5)) 0.2 captions_are "$@"; }
# An alert has the keyboard: the active window is neither of the two, and the
# main window's caption is grey.
alert_active() {
    active_window_besides "$main" "$config" >/dev/null || { echo "no alert has the keyboard"; return 1; }
    pixel_is "$shots/realwindow_wm_$1.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
}
alert_comes() { poll $((HARNESS_TIMEOUT * 5)) 0.2 alert_active "$@"; }

harness_key alt+c
check "Alt+C opens the configure window, which is active" \
    captions_become configure "$INACTIVE_CAPTION" "$ACTIVE_CAPTION"
config=$(harness_window_id "Configure the Problems")

harness_key alt+Tab
check "Alt+Tab raises the main window, which is active then" \
    captions_become alt_tab "$ACTIVE_CAPTION" "$INACTIVE_CAPTION"

harness_key 2
check "the main window takes the answer keys: key 2 brings an alert" alert_comes key_alert
harness_key Return
check "Enter closes the alert; the main window, on top, is active again" \
    captions_become key_closed "$ACTIVE_CAPTION" "$INACTIVE_CAPTION"

# The main window's card lies over the configure window's ADD, and its first
# answer button over that window's right edge.
harness_click $((config_left + 1 + 40)) $((config_top + 21 + 155))
harness_click $((left + 1 + 285)) $((top + 41 + 61))
check "a click on the main window's answer button over the hidden window answers it" alert_comes click_alert
harness_key Return
check "Enter closes that alert" captions_become click_closed "$ACTIVE_CAPTION" "$INACTIVE_CAPTION"

harness_click $((config_left + 150)) $((config_top + 10))
check "a click on the configure window's caption brings it up, active" \
    captions_become config_again "$INACTIVE_CAPTION" "$ACTIVE_CAPTION"
# Its Minimum field, empty unless a kind was chosen.
check "the click on the main window's card chose nothing under it" \
    field_shows_text $((config_left + 1 + 180)) $((config_top + 21 + 160)) no

# Another program's window takes the keyboard, then a click on the strip of
# the main window's card that shows beside the configure window.
xmessage -geometry +20+20 "another program" 2>/dev/null &
other=$!
check "another program's window takes the keyboard: neither caption is blue" \
    captions_become other "$INACTIVE_CAPTION" "$INACTIVE_CAPTION"
harness_click $((left + 1 + 12)) $((top + 41 + 110))
check "a click on the main window's visible strip makes it active" \
    captions_become strip "$ACTIVE_CAPTION" "$INACTIVE_CAPTION"
kill "$other"
wait "$other" 2>/dev/null

quit_through_totals $((left + 25)) $((top + 3))
check "the program ends with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]

[ $failures -eq 0 ] || exit 1
