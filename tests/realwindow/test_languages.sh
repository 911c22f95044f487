#!/usr/bin/env bash
# The real program on a real X server in German, Polish and Russian, each
# with its keyboard: the main window, the configure window chosen with Alt
# and the menu's letter (a Cyrillic one on the Russian keyboard) and found
# by its translated title, an answer's alert and the totals, each kept as a
# screenshot; the report it writes stays English.
#
# Then on keyboards of two layouts (XKB groups), the program started in the
# first and the letter pressed in the second: xdotool switches to the group
# its keysym lives in for the press and back after it, as a user's layout
# switch would. Alt+Н on us,ru and Alt+E on ru,us must still choose.
#
# Usage: test_languages.sh NUMBRIO SCREENSHOT_FOLDER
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

# The window manager's list gives the titles as UTF-8, which the plain
# window name cannot carry beyond Latin-1.
titled_on_desktop() { wmctrl -l | grep -qF " $1"; }
untitled_on_desktop() { ! titled_on_desktop "$1"; }

ACTIVE_CAPTION="0 0 128"
INACTIVE_CAPTION="128 128 128"
left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
harness_start_display || exit 1
harness_start_wm || exit 1

# the run's name, the language, the keyboard's layouts, the configure
# window's title, the key that chooses Configure, and the centre of the
# menu's first item from the bar's left edge (its width follows its text)
while IFS='|' read -r name language layout configure_title configure_key quit_x; do
    setxkbmap -layout "$layout" || exit 1
    work="$HARNESS_DIR/$name"
    mkdir -p "$work"
    cd "$work" || exit 1
    harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" LANGUAGE="$language" \
        LC_ALL=C.UTF-8 "$numbrio"
    first_window_at "Numbrio" "$left $top 367 270" "$name: the main window is shown"
    check "$name: the main window is drawn" \
        pixel_becomes "$shots/realwindow_lang_${name}_main.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

    # A click on the card gives the main window the keyboard and does nothing else.
    harness_click $((left + 60)) $((top + 100))
    harness_key "$configure_key"
    cleft=$(((1024 - 302) / 2)) ctop=$(((768 - 365) / 2))
    check "$name: $configure_key shows the configure window, titled in the language" \
        poll $((HARNESS_TIMEOUT * 20)) 0.05 titled_on_desktop "$configure_title"
    check "$name: the configure window is drawn" \
        pixel_becomes "$shots/realwindow_lang_${name}_configure.png" $((cleft + 25)) $((ctop + 3)) "$ACTIVE_CAPTION"

    harness_click $((cleft + 1 + 63)) $((ctop + 21 + 305))
    check "$name: its OK puts the configure window away" \
        poll $((HARNESS_TIMEOUT * 20)) 0.05 untitled_on_desktop "$configure_title"

    harness_click $((left + 1 + 310)) $((top + 41 + 61))
    check "$name: an answer brings its alert" \
        pixel_becomes "$shots/realwindow_lang_${name}_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
    harness_key Return
    check "$name: Enter closes the alert" \
        pixel_becomes "$shots/realwindow_lang_${name}_next.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

    harness_click $((left + 1 + quit_x)) $((top + 21 + 10))
    check "$name: the menu's first item shows the totals" \
        pixel_becomes "$shots/realwindow_lang_${name}_totals.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
    harness_key Return
    harness_wait_exit 20
    check "$name: the program ends with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]
    check "$name: the report's totals are the English ones" \
        grep -q $'^Addition: [0-9]* total, [0-9]* correct\\.\r$' "$work/numbrio.rpt"
done <<'TABLE'
de|de|de|Aufgaben einstellen|alt+e|40
pl|pl|pl|Ustaw działania|alt+u|34
ru|ru|ru|Настройка примеров|alt+Cyrillic_en|34
ru_after_us|ru|us,ru|Настройка примеров|alt+Cyrillic_en|34
de_after_ru|de|ru,us|Aufgaben einstellen|alt+e|40
TABLE

echo "screenshots: $shots/realwindow_lang_*.png"
[ $failures -eq 0 ] || exit 1
