#!/usr/bin/env bash
# Builds the Debian package with cpack, installs it on this machine with apt,
# starts /usr/bin/numbrio under Xvfb, sees its window, ends it, and removes
# the package again.
#
# Usage: test_package.sh BUILD_FOLDER APP_ID SCREENSHOT_FOLDER
# Exits 0 when every check passed, 1 otherwise, 77 when the machine cannot
# take a package (not root, no apt) or already has one named numbrio.
#
# The package is removed when the script ends, however it ends; a ctest
# cleanup (remove_package.sh) removes it as well if the script was killed.

set -u
build=$1
app_id=$2
shots=$3
here=$(cd "$(dirname "$0")" && pwd)
marker="$build/numbrio-package-installed-by-test"
# shellcheck source=../realwindow/xvfb_harness.sh
source "$here/../realwindow/xvfb_harness.sh"
# shellcheck source=../realwindow/checks.sh
source "$here/../realwindow/checks.sh"

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
    echo "skipped: needs root, apt-get and dpkg-shlibdeps"
    exit 77
fi
if missing=$(harness_tools_missing cpack); then
    echo "skipped: $missing not installed"
    exit 77
fi
if [ ! -e "$marker" ] && dpkg-query -W -f='${Status}' numbrio 2>/dev/null | grep -q 'install ok installed'; then
    echo "skipped: a numbrio package is installed already, and this test leaves it alone"
    exit 77
fi
mkdir -p "$shots"

finish() {
    cd / || true
    harness_cleanup
    bash "$here/remove_package.sh" "$marker"
    rm -rf "$package_dir"
}
package_dir=$(mktemp -d "${TMPDIR:-/tmp}/numbrio-package.XXXXXX")
trap finish EXIT
trap 'exit 130' INT TERM

if ! (cd "$build" && cpack -G DEB -B "$package_dir") >"$package_dir/cpack.log" 2>&1; then
    cat "$package_dir/cpack.log"
    echo "not ok - cpack makes the package"
    exit 1
fi
deb=$(ls "$package_dir"/numbrio_*.deb)
pass "cpack makes $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
echo "  Depends: $depends"
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
wanted="fonts-liberation2 libsdl2-2.0-0 libfreetype6 libfontconfig1 libc6"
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

: >"$marker"
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$package_dir/apt.log" 2>&1; then
    cat "$package_dir/apt.log"
    echo "not ok - apt installs the package"
    exit 1
fi
pass "apt installs the package"
check "the program is /usr/bin/numbrio" test -x /usr/bin/numbrio
check "the desktop entry is in /usr/share/applications" test -f "/usr/share/applications/$app_id.desktop"
check "dpkg lists the 256 pixel icon" bash -c "dpkg -L numbrio | grep -qx '/usr/share/icons/hicolor/256x256/apps/$app_id.png'"

harness_workdir
work="$HARNESS_DIR/cwd"
mkdir -p "$work"
harness_start_display || exit 1
cd "$work" || exit 1
harness_start env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$HARNESS_DIR/config" /usr/bin/numbrio
window_shown() { [ -n "$(harness_window_id Numbrio)" ] || { echo "no window titled Numbrio"; return 1; }; }
check "/usr/bin/numbrio shows its main window" poll 200 0.1 window_shown
if command -v import >/dev/null 2>&1; then
    import -window root "$shots/package_main_window.png" 2>/dev/null
fi
# Quit from the menu ends a drill with no answers without a report.
harness_key alt+q
harness_wait_exit 20
check "Alt+Q ends the installed program with status 0" [ "${HARNESS_STATUS:-none}" = 0 ]
check "a drill with no answers leaves no report" test ! -e "$work/numbrio.rpt"

echo "$failures failed"
[ "$failures" -eq 0 ]
