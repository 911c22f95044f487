#!/usr/bin/env bash
# A private X server for the real-window tests, and the means to act on it as
# a user would.
#
# As a command:  xvfb_harness.sh [--wm] PROGRAM [ARGUMENT...]
#   starts Xvfb (and openbox with --wm), runs the program with DISPLAY set,
#   and exits with its status; whatever was started goes with it.
#
# As a library:  source xvfb_harness.sh, then
#   harness_start_display        Xvfb on a display it picks itself (so that tests
#                                may run side by side), 1024x768x24; sets DISPLAY
#   harness_start_wm             openbox, once it manages the screen
#   harness_stop_wm
#   harness_start PROGRAM [ARG...]  in the background; its output goes to
#                                $HARNESS_OUT and $HARNESS_ERR, its id to $HARNESS_PID
#   harness_wait_line REGEX [SECONDS] [COUNT]
#                                until COUNT lines (1) of the output match
#   harness_wait_exit [SECONDS]  until the program ends; its status in $HARNESS_STATUS
#   harness_running              whether the program still runs
#   harness_move X Y, harness_click X Y [BUTTON], harness_press X Y (held a
#   moment, as a hand holds it), harness_drag X Y DX DY,
#   harness_key KEY..., harness_type TEXT
#   harness_bind_keys KEYSYM...  keys of their own for characters the keyboard lacks
#   harness_window_geometry TITLE   "x y width height" of the window with exactly that title
#   harness_pixel FILE X Y       "red green blue" of one pixel of a screenshot
#   harness_cleanup              ends all of the above (set as the EXIT trap)

HARNESS_DIR=""
HARNESS_XVFB_PID=""
HARNESS_WM_PID=""
HARNESS_PID=""
HARNESS_STATUS=""
HARNESS_OUT=""
HARNESS_ERR=""
# Generous, since the tests may share a busy machine with many others.
HARNESS_TIMEOUT=${HARNESS_TIMEOUT:-20}

harness_tools_missing() {
    local tool missing=()
    for tool in Xvfb xdpyinfo xdotool "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] && return 1
    echo "${missing[*]}"
}

harness_workdir() {
    [ -n "$HARNESS_DIR" ] || HARNESS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/numbrio-xvfb.XXXXXX")
}

harness_start_display() {
    harness_workdir
    local numberfile="$HARNESS_DIR/display"
    : >"$numberfile"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$numberfile" \
        >"$HARNESS_DIR/xvfb.log" 2>&1 &
    HARNESS_XVFB_PID=$!
    local waited=0
    while ! grep -q '[0-9]' "$numberfile" 2>/dev/null; do
        if ! kill -0 "$HARNESS_XVFB_PID" 2>/dev/null || [ $waited -ge $((HARNESS_TIMEOUT * 10)) ]; then
            echo "harness: Xvfb did not start:" >&2
            cat "$HARNESS_DIR/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    DISPLAY=":$(tr -dc '0-9' <"$numberfile")"
    export DISPLAY
    waited=0
    until xdpyinfo >/dev/null 2>&1; do
        if [ $waited -ge $((HARNESS_TIMEOUT * 10)) ]; then
            echo "harness: display $DISPLAY does not answer" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
}

# Openbox claims the screen well before it manages windows; a window mapped
# in between is never shown, and SDL waits for it for ever. The command it
# runs once it is set up tells when it is ready.
harness_start_wm() {
    harness_workdir
    local ready="$HARNESS_DIR/openbox.ready"
    rm -f "$ready"
    openbox --sm-disable --startup "touch $ready" >"$HARNESS_DIR/openbox.log" 2>&1 &
    HARNESS_WM_PID=$!
    local waited=0
    until [ -e "$ready" ] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$HARNESS_WM_PID" 2>/dev/null || [ $waited -ge $((HARNESS_TIMEOUT * 10)) ]; then
            echo "harness: openbox did not start:" >&2
            cat "$HARNESS_DIR/openbox.log" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
}

harness_stop_wm() {
    [ -n "$HARNESS_WM_PID" ] || return 0
    kill "$HARNESS_WM_PID" 2>/dev/null
    wait "$HARNESS_WM_PID" 2>/dev/null
    HARNESS_WM_PID=""
    # The properties of a window manager that has gone would mislead SDL.
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
    xprop -root -remove _NET_SUPPORTED 2>/dev/null
    return 0
}

harness_start() {
    harness_workdir
    local run=$((${HARNESS_RUNS:-0} + 1))
    HARNESS_RUNS=$run
    HARNESS_OUT="$HARNESS_DIR/out.$run"
    HARNESS_ERR="$HARNESS_DIR/err.$run"
    HARNESS_STATUS=""
    # They exist before the program starts, so that a wait for a line
    # cannot read a missing file as a match.
    : >"$HARNESS_OUT"
    : >"$HARNESS_ERR"
    "$@" >"$HARNESS_OUT" 2>"$HARNESS_ERR" &
    HARNESS_PID=$!
}

# A child that has ended stays a zombie until it is waited for.
harness_ended() {
    local state
    state=$(awk '{ print $3 }' "/proc/$HARNESS_PID/stat" 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ]
}

harness_running() {
    [ -n "$HARNESS_PID" ] && [ -z "$HARNESS_STATUS" ] && ! harness_ended
}

harness_wait_line() {
    local pattern=$1 seconds=${2:-$HARNESS_TIMEOUT} count=${3:-1} waited=0 seen
    while seen=$(grep -cE -- "$pattern" "$HARNESS_OUT" 2>/dev/null); [ "${seen:-0}" -lt "$count" ]; do
        if [ $waited -ge $((seconds * 20)) ]; then
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
}

harness_wait_exit() {
    local seconds=${1:-$HARNESS_TIMEOUT} waited=0
    until harness_ended; do
        if [ $waited -ge $((seconds * 20)) ]; then
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
    wait "$HARNESS_PID"
    HARNESS_STATUS=$?
    return 0
}

harness_move() { xdotool mousemove --sync "$1" "$2"; }

harness_click() {
    xdotool mousemove --sync "$1" "$2"
    xdotool click "${3:-1}"
}

# A window manager that begins a move from a caption press grabs the pointer
# only once it hears of the press; a release that comes before it did would
# leave it moving the window until the next click.
harness_press() {
    xdotool mousemove --sync "$1" "$2"
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
}

harness_drag() {
    local x=$1 y=$2 dx=$3 dy=$4
    xdotool mousemove --sync "$x" "$y"
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove --sync $((x + dx / 2)) $((y + dy / 2))
    sleep 0.1
    xdotool mousemove --sync $((x + dx)) $((y + dy))
    sleep 0.2
    xdotool mouseup 1
}

harness_key() { xdotool key --clearmodifiers "$@"; }

harness_type() { xdotool type --delay 20 "$1"; }

# Puts each keysym on a key of its own (of the keycodes that carry nothing),
# for typing characters that the server's keyboard lacks. xdotool would
# otherwise lend a key to each such character while typing it and take it
# back at once; a client that reads the keyboard map only after that may see
# the key as empty and drop the character.
harness_bind_keys() {
    local free=() keysym next=0
    mapfile -t free < <(xmodmap -pke | awk 'NF <= 3 && $2 > 8 { print $2 }')
    for keysym in "$@"; do
        [ $next -lt ${#free[@]} ] || return 1
        xmodmap -e "keycode ${free[next]} = $keysym"
        next=$((next + 1))
    done
}

harness_window_id() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

harness_window_geometry() {
    local id
    id=$(harness_window_id "$1")
    [ -n "$id" ] || return 1
    xwininfo -id "$id" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

harness_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# A program that a failed test leaves hanging gets a few seconds to end.
harness_cleanup() {
    local waited=0
    if [ -n "$HARNESS_PID" ] && kill -0 "$HARNESS_PID" 2>/dev/null; then
        kill "$HARNESS_PID" 2>/dev/null
        until harness_ended || [ $waited -ge 100 ]; do
            sleep 0.05
            waited=$((waited + 1))
        done
        kill -KILL "$HARNESS_PID" 2>/dev/null
        wait "$HARNESS_PID" 2>/dev/null
    fi
    if [ -n "$HARNESS_WM_PID" ]; then
        kill "$HARNESS_WM_PID" 2>/dev/null
        wait "$HARNESS_WM_PID" 2>/dev/null
    fi
    if [ -n "$HARNESS_XVFB_PID" ]; then
        kill "$HARNESS_XVFB_PID" 2>/dev/null
        wait "$HARNESS_XVFB_PID" 2>/dev/null
    fi
    [ -n "$HARNESS_DIR" ] && rm -rf "$HARNESS_DIR"
    HARNESS_PID="" HARNESS_WM_PID="" HARNESS_XVFB_PID="" HARNESS_DIR=""
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -u
    with_wm=0
    if [ "${1:-}" = "--wm" ]; then
        with_wm=1
        shift
    fi
    if [ $# -eq 0 ]; then
        echo "usage: $0 [--wm] PROGRAM [ARGUMENT...]" >&2
        exit 2
    fi
    wm_tools=()
    [ $with_wm -eq 1 ] && wm_tools=(openbox xprop)
    if absent=$(harness_tools_missing "${wm_tools[@]}"); then
        echo "skipped: $absent not installed"
        exit 77
    fi
    trap harness_cleanup EXIT
    trap 'exit 130' INT TERM
    harness_start_display || exit 1
    if [ $with_wm -eq 1 ]; then
        harness_start_wm || exit 1
    fi
    "$@"
    exit $?
fi
