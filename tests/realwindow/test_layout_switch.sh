#!/usr/bin/env bash
# Alt with a menu item's letter follows the keyboard layout in use when the
# key is pressed, not the one the program started with. The keyboard has two
# layouts (XKB groups); the program starts in the first, then the key is
# pressed in the second: xdotool switches the group to the one its keysym
# lives in for the press and back after it, as a user's layout switch would.
# Russian started on us,ru and pressed in Russian: Alt+Н opens Настройка;
# German started on ru,us and pressed in Latin: Alt+E opens Einstellen.
#
# Usage: test_layout_switch.sh NUMBRIO SCREENSHOT_FOLDER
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

command -v setxkbmap >/dev/null || { echo "skip: setxkbmap is missing"; exit 77; }

titled_on_desktop() { wmctrl -l | grep -qF " $1"; }
untitled_on_desktop() { ! titled_on_desktop "$1"; }

ACTIVE_CAPTION="0 0 128"
left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
cleft=$(((1024 - 302) / 2)) ctop=$(((768 - 365) / 2))
harness_start_display || exit 1
harness_start_wm || exit 1

# language, the layouts (the program starts in the first), the configure
# window's title, and the keys that choose Configure and Quit, whose keysyms
# are found only in the second layout
while IFS='|' read -r language layouts configure_title configure_key quit_key; do
    setxkbmap -layout "$layouts" || exit 1
    work="$HARNESS_DIR/$language"
    mkdir -p "$work"
    cd "$work" || exit 1
    harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" LANGUAGE="$language" \
        LC_ALL=C.UTF-8 "$numbrio"
    first_window_at "Numbrio" "$left $top 367 270" "$language on $layouts: the main window is shown"
    check "$language on $layouts: the main window is drawn" \
        pixel_becomes "$shots/realwindow_layout_${language}_main.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"
    harness_click $((left + 60)) $((top + 100))

    harness_key "$configure_key"
    check "$language on $layouts: $configure_key in the second layout shows the configure window" \
        poll $((HARNESS_TIMEOUT * 20)) 0.05 titled_on_desktop "$configure_title"
    check "$language on $layouts: the configure window is drawn" \
        pixel_becomes "$shots/realwindow_layout_${language}_configure.png" $((cleft + 25)) $((ctop + 3)) \
        "$ACTIVE_CAPTION"
    harness_click $((cleft + 1 + 63)) $((ctop + 21 + 305))
    check "$language on $layouts: its OK puts the configure window away" \
        poll $((HARNESS_TIMEOUT * 20)) 0.05 untitled_on_desktop "$configure_title"

    harness_click $((left + 60)) $((top + 100))
    harness_key "$quit_key"
    harness_wait_exit 20
    check "$language on $layouts: $quit_key in the second layout quits, with status 0" \
        [ "${HARNESS_STATUS:-none}" = 0 ]
    if harness_running; then
        kill "$HARNESS_PID" 2>/dev/null
        harness_wait_exit 5
    fi
done <<'TABLE'
ru|us,ru|Настройка примеров|alt+Cyrillic_en|alt+Cyrillic_ve
de|ru,us|Aufgaben einstellen|alt+e|alt+b
TABLE

echo "screenshots: $shots/realwindow_layout_*.png"
[ $failures -eq 0 ] || exit 1
