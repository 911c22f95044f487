# The checks that the real-window tests of the program share: each prints
# "ok - ..." or "not ok - ...", and counts the failures in $failures.
# Source it after xvfb_harness.sh.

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

# Polls the window's place on the X server until it is the expected one.
window_at() {
    local title=$1 expected=$2 waited=0 actual
    while true; do
        actual=$(harness_window_geometry "$title")
        [ "$actual" = "$expected" ] && return 0
        if [ $waited -ge 100 ]; then
            echo "  $title is at '$actual', expected '$expected'"
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
}

window_hidden() { [ -z "$(harness_window_id "$1")" ]; }

window_goes_away() {
    local waited=0
    until window_hidden "$1"; do
        if [ $waited -ge 100 ]; then
            echo "  $1 is still shown"
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
}

# Takes screenshots until the pixel has the colour, keeping the last one.
pixel_becomes() {
    local file=$1 x=$2 y=$3 expected=$4 waited=0 actual
    while true; do
        import -window root "$file"
        actual=$(harness_pixel "$file" "$x" "$y")
        [ "$actual" = "$expected" ] && return 0
        if [ $waited -ge 25 ]; then
            echo "  pixel ($x, $y) of $file is '$actual', expected '$expected'"
            return 1
        fi
        sleep 0.2
        waited=$((waited + 1))
    done
}

# The number of black pixels in a rectangle of the screen, now.
black_pixels() {
    local x=$1 y=$2 width=$3 height=$4 file="$HARNESS_DIR/area.png"
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$file"
    convert "$file" -format %c histogram:info:- | awk '/#000000/ { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# Waits until a field shows text (black pixels), or shows none.
field_shows_text() {
    local x=$1 y=$2 want=$3 waited=0 count
    while true; do
        count=$(black_pixels $((x + 3)) $((y + 3)) 94 24)
        if { [ "$want" = yes ] && [ "$count" -gt 10 ]; } || { [ "$want" = no ] && [ "$count" -eq 0 ]; }; then
            return 0
        fi
        if [ $waited -ge 25 ]; then
            echo "  the field at ($x, $y) has $count black pixels"
            return 1
        fi
        sleep 0.2
        waited=$((waited + 1))
    done
}

file_holds() {
    local file=$1 text=$2 waited=0
    until grep -qF -- "$text" "$file" 2>/dev/null; do
        if [ $waited -ge 100 ]; then
            echo "  $file does not hold '$text'; it holds:"
            sed 's/^/    /' "$file" 2>/dev/null
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
}

