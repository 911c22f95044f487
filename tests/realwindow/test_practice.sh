#!/usr/bin/env bash
# The practice of the real program on a real X server: started as a
# teacher's desktop entry starts it ("--tables 2,5,10 --review"), its window
# menu's "Practice..." opens the Practice window, which shows those choices;
# Tab walks it to Save, Escape puts it away and OK does too; then a drill,
# every problem of which is a product or a quotient of the tables 2, 5 and
# 10, as the report's missed problems show.
#
# Usage: test_practice.sh NUMBRIO SCREENSHOT_FOLDER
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
HIGHLIGHT="0 0 128"

work="$HARNESS_DIR/cwd"
mkdir -p "$work"
printf '[Operations]\r\nType=12\r\n' >"$work/numbrio.ini"

harness_start_display || exit 1
harness_start_wm || exit 1
cd "$work" || exit 1
harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" "$numbrio" --tables 2,5,10 --review

left=$(((1024 - 367) / 2)) top=$(((768 - 270) / 2))
first_window_at "Numbrio" "$left $top 367 270" "the program starts with the practice's options"
check "the main window is drawn and active" \
    pixel_becomes "$shots/realwindow_practice_start.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION"

# ---- The window menu ---------------------------------------------------------------

# The menu drops from under the box at the caption's left end: Minimize,
# a line, Close, a line, Practice..., each row 20 pixels, a line 8, inside
# its border and a 2-pixel edge.
harness_click $((left + 11)) $((top + 11))
menu_top=$((top + 21 + 1 + 2))
practice_y=$((menu_top + 20 + 8 + 20 + 8 + 10))
# (A move with --sync to where the pointer already is waits in vain, so the
# click is a pixel away.)
harness_move $((left + 40)) "$practice_y"
check "the window menu opens with Practice... below Close, selected under the pointer" \
    pixel_becomes "$shots/realwindow_practice_menu.png" $((left + 8)) "$practice_y" "$HIGHLIGHT"
harness_click $((left + 41)) "$practice_y"
p_left=$(((1024 - 322) / 2)) p_top=$(((768 - 385) / 2))
check "Practice... shows the Practice window centred on the screen" \
    window_at "Practice" "$p_left $p_top 322 385"
check "the Practice window is active and drawn" \
    pixel_becomes "$shots/realwindow_practice_window.png" $((p_left + 5)) $((p_top + 3)) "$ACTIVE_CAPTION"

# A ticked box holds the check mark's black pixels besides its frame; the
# boxes of the tables 2, 5 and 10 are ticked, those of 3 and 11 are not.
inner_x=$((p_left + 1)) inner_y=$((p_top + 21))
box_black() { black_pixels $((inner_x + $1)) $((inner_y + $2 + 8)) 14 14; }
plain=$(box_black 143 35)
for table in "2 102 35" "5 225 35" "10 143 66"; do
    read -r number x y <<<"$table"
    check "the box of the table of $number is ticked, as the command line said" \
        [ "$(box_black "$x" "$y")" -gt $((plain + 5)) ]
done
check "the box of the table of 11 is not" [ "$(box_black 184 66)" -eq "$plain" ]
check "Bring back missed problems is ticked" [ "$(box_black 20 255)" -gt $((plain + 5)) ]

# ---- The keyboard in the Practice window ----------------------------------------

# The dotted focus mark goes round a control's caption once Tab puts the
# focus there: the first stop is the table of 0, the last (20th) is Save.
area=($((inner_x + 34)) $((inner_y + 35 + 4)) 26 22)
unfocused=$(black_pixels "${area[@]}")
harness_key Tab
check "Tab puts the focus mark on the box of the table of 0" poll 50 0.2 more_black_than $((unfocused + 10)) "${area[@]}"
import -window root "$shots/realwindow_practice_tab_first.png"
area=($((inner_x + 162)) $((inner_y + 313)) 136 24)
unfocused=$(black_pixels "${area[@]}")
for _ in $(seq 19); do harness_key Tab; done
check "19 more Tabs, in reading order, bring the focus to Save" poll 50 0.2 more_black_than $((unfocused + 10)) "${area[@]}"
import -window root "$shots/realwindow_practice_tab_save.png"
harness_key Escape
check "Escape puts the Practice window away, as OK does" window_goes_away "Practice"

harness_click $((left + 11)) $((top + 11))
harness_move $((left + 40)) "$practice_y"
pixel_becomes "$shots/realwindow_practice_menu_again.png" $((left + 8)) "$practice_y" "$HIGHLIGHT" >/dev/null
harness_click $((left + 41)) "$practice_y"
check "Practice... shows it again" window_at "Practice" "$p_left $p_top 322 385"
harness_click $((inner_x + 90)) $((inner_y + 325)) # OK
check "OK hides the Practice window" window_goes_away "Practice"

# ---- A drill of the tables 2, 5 and 10 --------------------------------------------------

# The first answer button every time: most answers are wrong, and the report
# lists each of those problems. The click moves a pixel each time, since a
# move with --sync to where the pointer is waits in vain.
for answer in 0 1 2 3 4 5 6 7 8 9; do
    harness_click $((left + 1 + 305 + answer)) $((top + 41 + 61))
    if ! pixel_becomes "$shots/realwindow_practice_alert.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION" >/dev/null; then
        fail "an answer brings its alert"
        break
    fi
    harness_key Return
    pixel_becomes "$shots/realwindow_practice_next.png" $((left + 25)) $((top + 3)) "$ACTIVE_CAPTION" >/dev/null
done
harness_key alt+q
check "Alt+Q shows the totals" \
    pixel_becomes "$shots/realwindow_practice_totals.png" $((left + 25)) $((top + 3)) "$INACTIVE_CAPTION"
harness_key Return
harness_wait_exit 20
check "the program ends with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]

report="$work/numbrio.rpt"
missed=$(LC_ALL=C grep -a '^Answered ' "$report" | tr -d '\r')
count=$(grep -c . <<<"$missed")
check "the report lists the problems missed ($count)" [ "$count" -ge 3 ]
# "Answered v to a x b = c" with a or b a table, or "a / b = c" (0xF7) with b one.
strays=$(LC_ALL=C awk '{ a = $4; sign = $5; b = $6
    table = (b == 2 || b == 5 || b == 10)
    if (sign == "x") table = table || a == 2 || a == 5 || a == 10
    else if (sign != "\367") table = 0
    if (!table) print }' <<<"$missed")
check "every problem missed is of the tables 2, 5 and 10" [ -z "$strays" ]
[ -n "$strays" ] && echo "    $strays"

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    sed 's/^/    stderr: /' "$HARNESS_ERR"
    exit 1
fi
echo "screenshots: $shots/realwindow_practice_menu.png $shots/realwindow_practice_window.png" \
    "$shots/realwindow_practice_tab_first.png $shots/realwindow_practice_tab_save.png"
exit 0
