#!/usr/bin/env bash
# shellcheck disable=SC2016 # the quoted scripts are for the inner shells, which expand them
# Makes the Debian package with cpack and holds it to what Debian asks
# (lintian, its dependencies), then installs it with apt into a throw-away
# Debian root, made by mmdebstrap from the mirror this machine's apt uses,
# starts /usr/bin/numbrio there under Xvfb, sees its window and ends it.
# Nothing is installed on this machine itself.
#
# Usage: test_package.sh BUILD_FOLDER APP_ID SCREENSHOT_FOLDER
# Exits 0 when every check passed, 1 otherwise, 77 when it cannot run here
# (not root, or a tool missing).
#
# The root's base (apt and what it needs) is kept in the build folder as
# package-test-root.tar, so that a second run does not fetch it again;
# removing the file makes it anew.

set -u
build=$1
app_id=$2
shots=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../realwindow/xvfb_harness.sh
source "$here/../realwindow/xvfb_harness.sh"
# shellcheck source=../realwindow/checks.sh
source "$here/../realwindow/checks.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the package is installed into a throw-away Debian root, which only root can make and enter"
    exit 77
fi
if missing=$(harness_tools_missing cpack mmdebstrap file dpkg-shlibdeps lintian unshare); then
    echo "skipped: $missing not installed (scripts/setup.sh test installs them)"
    exit 77
fi
# Every step below runs in a mount namespace of its own, so that nothing it
# mounts reaches this machine; a chroot whose root is no mount point has
# none to give.
if ! unshare -m --propagation private true 2>/dev/null; then
    echo "skipped: no private mount namespace can be made here (a chroot whose root is not a mount point?)"
    exit 77
fi
mkdir -p "$shots"

work=$(mktemp -d "${TMPDIR:-/tmp}/numbrio-package.XXXXXX")
root=$work/root
finish() {
    cd / || true
    harness_cleanup
    # The root's mounts live in namespaces that ended with their processes;
    # should one still be there, the root is left rather than deleted with
    # this machine's /dev in it.
    if grep -qF " $root/" /proc/mounts; then
        echo "  $root still has mounts: left in place"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
trap 'exit 130' INT TERM

# Without the tools that read the programs' dependencies cpack must make no
# package at all. They are hidden in a mount namespace of cpack's own.
hidden=$(unshare -m bash -c 'mount --bind /dev/null "$(command -v dpkg-shlibdeps)" &&
    cd "$1" && cpack -G DEB -B "$2/hidden"' _ "$build" "$work" 2>&1)
check "without dpkg-shlibdeps cpack fails, saying what to install, and makes no package" \
    bash -c '[[ "$1" == *"dpkg-shlibdeps is not installed"*"apt-get install file dpkg-dev"* ]] &&
        ! ls "$2"/hidden/*.deb >/dev/null 2>&1' _ "$hidden" "$work"

if ! (cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "not ok - cpack makes the package"
    exit 1
fi
deb=$(ls "$work"/package/numbrio_*.deb)
pass "cpack makes $(basename "$deb"), $(stat -c %s "$deb") bytes"

lintian_said=$(lintian -I --pedantic "$deb" 2>&1 | grep -v '^running with root privileges')
# Clang 14 with Debian 12's glibc has no checked forms of the printf family
# (glibc gives them to GCC alone), so a Clang build lacks the ones lintian
# looks for; Debian builds the package with GCC, which has them.
if readelf -p .comment "$build/numbrio" 2>/dev/null | grep -q 'clang version'; then
    lintian_said=$(grep -v ': hardening-no-fortify-functions ' <<<"$lintian_said")
fi
check "lintian -I --pedantic has nothing to say of the package" [ -z "$lintian_said" ]
[ -n "$lintian_said" ] && printf '  %s\n' "${lintian_said//$'\n'/$'\n'  }"

depends=$(dpkg-deb -f "$deb" Depends)
echo "  Depends: $depends"
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
wanted="fonts-liberation2 libsdl2-2.0-0 libfreetype6 libfontconfig1 libx11-6 libc6"
# The C++ runtime is a dependency only where the programs were linked to
# the shared one.
if objdump -p "$build/numbrio" | grep -q 'NEEDED *libstdc++'; then
    wanted="$wanted libstdc++6"
else
    # The $1 is the inner shell's.
    # shellcheck disable=SC2016
    check "the package does not depend on libstdc++6" bash -c '! grep -qxF libstdc++6 <<<"$1"' _ "$depended"
fi
for package in $wanted; do
    check "the package depends on $package" grep -qxF "$package" <<<"$depended"
done

# The mirrors of this machine's apt, as one-line sources for mmdebstrap.
mirrors() {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | grep -E '^deb ' | sed 's/\[[^]]*\] *//'
    awk '/^Types:/ { deb = / deb( |$)/ } /^URIs:/ { uri = $2 } /^Suites:/ { n = split($0, s, " ") }
        /^Components:/ { if (deb) for (i = 2; i <= n; i++) { line = "deb " uri " " s[i]; for (j = 2; j <= NF; j++) line = line " " $j; print line } }' \
        /etc/apt/sources.list.d/*.sources 2>/dev/null
}
base=$build/package-test-root.tar
if [ ! -s "$base" ]; then
    mapfile -t sources < <(mirrors)
    if ! mmdebstrap --variant=apt --quiet bookworm "$base.partial.tar" "${sources[@]}" >"$work/mmdebstrap.log" 2>&1; then
        cat "$work/mmdebstrap.log"
        echo "not ok - mmdebstrap makes a Debian 12 root"
        exit 1
    fi
    mv "$base.partial.tar" "$base"
fi
mkdir -p "$root"
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
cp "$deb" "$root/tmp/"
mkdir -p "$root/tmp/.X11-unix" "$root/tmp/drill"
# A command in the root, with /proc, /dev and the X server's socket mounted
# in a mount namespace of its own, which goes when the command ends.
enter='root=$1; shift
    mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" &&
    { [ ! -d /tmp/.X11-unix ] || mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"; } && exec chroot "$root" "$@"'
clean_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8)
inside() { unshare -m --propagation private bash -c "$enter" _ "$root" "${clean_env[@]}" "$@"; }
if ! inside bash -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb")" \
    >"$work/apt.log" 2>&1; then
    cat "$work/apt.log"
    echo "not ok - apt installs the package in a fresh Debian 12 root"
    exit 1
fi
pass "apt installs the package in a fresh Debian 12 root"
check "the program is /usr/bin/numbrio" test -x "$root/usr/bin/numbrio"
check "the desktop entry is in /usr/share/applications" test -f "$root/usr/share/applications/$app_id.desktop"
check "dpkg lists the 256 pixel icon" bash -c "chroot '$root' dpkg -L numbrio | grep -qx '/usr/share/icons/hicolor/256x256/apps/$app_id.png'"
version=$(dpkg-deb -f "$deb" Version)
check "numbrio --version is the package's version" [ "$(inside numbrio --version)" = "numbrio $version" ]
check "numbrio-report --version is the package's version" [ "$(inside numbrio-report --version)" = "numbrio-report $version" ]

# The root shares this machine's X server through its socket.
harness_start_display || exit 1
harness_start unshare -m --propagation private bash -c "$enter" _ "$root" "${clean_env[@]}" DISPLAY="$DISPLAY" \
    SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=/tmp/config bash -c 'cd /tmp/drill && exec /usr/bin/numbrio'
window_shown() { [ -n "$(harness_window_id Numbrio)" ] || { echo "no window titled Numbrio"; return 1; }; }
check "/usr/bin/numbrio shows its main window" poll 200 0.1 window_shown
if command -v import >/dev/null 2>&1; then
    import -window root "$shots/package_main_window.png" 2>/dev/null
fi
# Quit from the menu ends a drill with no answers without a report.
harness_key alt+q
harness_wait_exit 20
check "Alt+Q ends the installed program with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]
check "a drill with no answers leaves no report" test ! -e "$root/tmp/drill/numbrio.rpt"
[ "${HARNESS_STATUS:-none}" = 0 ] || sed 's/^/  stderr: /' "$HARNESS_ERR"

echo "$failures failed"
[ "$failures" -eq 0 ]
