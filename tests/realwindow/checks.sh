# shellcheck shell=bash
# The checks that the real-window tests share: each prints "ok - ..." or
# "not ok - ...", and counts the failures in $failures.
# Source it after xvfb_harness.sh.

# Sets a program's test up: skips it (exit 77) when a tool is missing, makes
# the screenshot folder, and cleans up whatever the test starts when it ends.
start_program_test() {
    local shots=$1 missing
    if missing=$(harness_tools_missing openbox xwininfo xprop import convert); then
        echo "skipped: $missing not installed"
        exit 77
    fi
    mkdir -p "$shots"
    trap harness_cleanup EXIT
    harness_workdir
}

failures=0
pass() { echo "ok - $1"; }
fail() {
    echo "not ok - $1${2:+: $2}"
    failures=$((failures + 1))
}
check() {
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}

# Runs the command every INTERVAL seconds until it succeeds, at most TRIES
# times; a command that never succeeds leaves its last words in $POLL_SAID.
poll() {
    local tries=$1 interval=$2 attempt
    shift 2
    for ((attempt = 1; attempt <= tries; attempt++)); do
        POLL_SAID=$("$@") && return 0
        [ $attempt -lt "$tries" ] && sleep "$interval"
    done
    echo "  $POLL_SAID"
    return 1
}

# Each of these succeeds once the screen is as expected, else says what it saw.
geometry_is() {
    local actual
    actual=$(harness_window_geometry "$1")
    [ "$actual" = "$2" ] || { echo "$1 is at '$actual', expected '$2'"; return 1; }
}
window_hidden() { [ -z "$(harness_window_id "$1")" ]; }
# Not even an unmapped window of that title exists: it never reached the desktop.
never_on_desktop() { [ -z "$(xdotool search --name "^$1\$" 2>/dev/null)" ]; }
hidden_now() { window_hidden "$1" || { echo "$1 is still shown"; return 1; }; }
# Takes a screenshot into the file and reads one pixel of it.
pixel_is() {
    local file=$1 x=$2 y=$3 expected=$4 actual
    import -window root "$file"
    actual=$(harness_pixel "$file" "$x" "$y")
    [ "$actual" = "$expected" ] || { echo "pixel ($x, $y) of $file is '$actual', expected '$expected'"; return 1; }
}
# The number of black pixels in a rectangle of the screen, now.
black_pixels() {
    local x=$1 y=$2 width=$3 height=$4 file="$HARNESS_DIR/area.png"
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$file"
    convert "$file" -format %c histogram:info:- | awk '/#000000/ { sub(":", "", $1); n += $1 } END { print n + 0 }'
}
# More than LEAST black pixels in the rectangle X Y WIDTH HEIGHT (the
# focus mark came round a control, say).
more_black_than() {
    local least=$1 count
    shift
    count=$(black_pixels "$@")
    [ "$count" -gt "$least" ] || { echo "$count black pixels at $*"; return 1; }
}
# A field shows text (some black pixels) or, with "no", none.
field_is() {
    local x=$1 y=$2 want=$3 count
    count=$(black_pixels $((x + 3)) $((y + 3)) 94 24)
    if { [ "$want" = yes ] && [ "$count" -gt 10 ]; } || { [ "$want" = no ] && [ "$count" -eq 0 ]; }; then
        return 0
    fi
    echo "the field at ($x, $y) has $count black pixels"
    return 1
}
holds_now() {
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    echo "$1 does not hold '$2'; it holds: $(tr '\r\n' '  ' <"$1" 2>/dev/null)"
    return 1
}

# Each waits up to the harness's timeout: on a machine busy with other tests
# (a build with the sanitizers, say) a start may take seconds.
window_at() { poll $((HARNESS_TIMEOUT * 20)) 0.05 geometry_is "$@"; }
window_goes_away() { poll $((HARNESS_TIMEOUT * 20)) 0.05 hidden_now "$@"; }
# The last screenshot stays in the file.
pixel_becomes() { poll $((HARNESS_TIMEOUT * 5)) 0.2 pixel_is "$@"; }
field_shows_text() { poll $((HARNESS_TIMEOUT * 5)) 0.2 field_is "$@"; }
file_holds() { poll $((HARNESS_TIMEOUT * 20)) 0.05 holds_now "$@"; }

# The window that has the keyboard, once it is none of the windows given.
active_window_besides() {
    local active window
    active=$(xdotool getactivewindow 2>/dev/null)
    [ -n "$active" ] || { echo "no window has the keyboard"; return 1; }
    for window in "$@"; do
        [ "$active" = "$window" ] && { echo "window $active still has the keyboard"; return 1; }
    done
    echo "$active"
}

# Waits for the program's first window at its place; when it does not come,
# says what there is instead and ends the test, since nothing else can be checked.
first_window_at() {
    local title=$1 geometry=$2 name=$3
    window_at "$title" "$geometry" && return 0
    fail "$name"
    if harness_running; then echo "  the program still runs"; else echo "  the program has ended"; fi
    echo "  windows titled '$title': $(xwininfo -root -tree | grep -cF "\"$title\"")"
    sed 's/^/  stderr: /' "$HARNESS_ERR"
    exit 1
}

# Alt+Q, then Enter on the totals once they have the keyboard (the main
# window's caption at X Y grey), since keys typed before a box opens are
# not for it; then waits for the end. The status is in $HARNESS_STATUS.
quit_through_totals() {
    harness_key alt+q
    pixel_becomes "$HARNESS_DIR/totals.png" "$1" "$2" "128 128 128" >/dev/null
    harness_key Return
    harness_wait_exit 20
}
