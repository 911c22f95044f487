#!/usr/bin/env bash
# Installs the build into a prefix of its own, as a packager would, and holds
# the tree to what desktops read: the desktop entry, the AppStream metainfo,
# the manual page and the icon at every size.
#
# Usage: test_installed_tree.sh BUILD_FOLDER APP_ID
# Exits 0 when every check passed, 1 otherwise, 77 when a validator is missing.

set -u
build=$1
app_id=$2

missing=()
for tool in desktop-file-validate appstreamcli mandoc; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "skipped: ${missing[*]} not installed"
    exit 77
fi

prefix=$(mktemp -d "${TMPDIR:-/tmp}/numbrio-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

# The counting checks the real-window tests use; nothing here needs a display.
# shellcheck source=../realwindow/checks.sh
source "$(dirname "$0")/../realwindow/checks.sh"

# The width and height a PNG's header gives, as "WIDTHxHEIGHT".
png_size() {
    local b
    read -ra b <<<"$(od -An -tu1 -j16 -N8 "$1")"
    echo "$((b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]))x$((b[4] << 24 | b[5] << 16 | b[6] << 8 | b[7]))"
}

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log"
    rm -f "$prefix.log"
    echo "not ok - cmake --install"
    exit 1
fi
rm -f "$prefix.log"

# Runs the installed program with the arguments; sets $out, $err and $status.
run_numbrio() {
    out=$("$prefix/bin/numbrio" "$@" 2>"$prefix/err")
    status=$?
    err=$(cat "$prefix/err")
}
answers() { # EXPECTED_STATUS STDOUT_PATTERN STDERR_PATTERN
    if [ "$status" = "$1" ] && [[ "$out" =~ $2 ]] && [[ "$err" =~ $3 ]]; then
        return 0
    fi
    echo "  status $status, stdout '$out', stderr '$err'"
    return 1
}

check "bin/numbrio is installed" test -x "$prefix/bin/numbrio"
run_numbrio --version
check "--version prints the version to stdout and ends with 0" answers 0 '^numbrio [0-9]+\.[0-9]+\.[0-9]+$' '^$'
version=${out#numbrio }
run_numbrio --help
check "--help prints the usage and the files to stdout and ends with 0" \
    answers 0 '^usage: numbrio .*numbrio\.ini.*numbrio\.rpt' '^$'
# The installed program finds its catalogues under share/locale of its prefix.
check "the German catalogue is installed" test -f "$prefix/share/locale/de/LC_MESSAGES/numbrio.mo"
out=$(LANGUAGE=de LC_ALL=C.UTF-8 "$prefix/bin/numbrio" --help 2>&1)
check "in German, --help speaks German" grep -q '^Aufruf: numbrio ' <<<"$out"
for arguments in "--bogus" "-h" "extra" "--help --version"; do
    # shellcheck disable=SC2086
    run_numbrio $arguments
    check "'$arguments' prints one line of usage to stderr and ends with 2" answers 2 '^$' '^usage: numbrio [^'$'\n'']*$'
done

desktop="$prefix/share/applications/$app_id.desktop"
check "the desktop entry is valid" desktop-file-validate "$desktop"
for key in Name Comment Icon Exec; do
    check "the desktop entry has a $key" grep -q "^$key=." "$desktop"
done
check "the desktop entry files the program under Education and Math" grep -qx 'Categories=Education;Math;' "$desktop"
check "the desktop entry's icon is the installed one" grep -qx "Icon=$app_id" "$desktop"

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
check "the metainfo passes appstreamcli validate --no-net --strict" \
    appstreamcli validate --no-net --strict "$metainfo"
check "the metainfo launches the desktop entry" grep -q "<launchable type=\"desktop-id\">$app_id.desktop<" "$metainfo"
check "the metainfo's release is the program's version" grep -q "<release version=\"$version\"" "$metainfo"
check "the metainfo's licence is the one in LICENSE" \
    bash -c "grep -q '<project_license>MIT<' '$metainfo' && grep -q '^MIT License' '$prefix/share/doc/numbrio/copyright'"

manual="$prefix/share/man/man6/numbrio.6.gz"
check "the manual page is in section 6" test -f "$manual"
check "mandoc finds nothing to warn about in the manual page" mandoc -T lint -W warning "$manual"
if command -v man >/dev/null 2>&1; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
    check "man --warnings has nothing to say of the manual page" [ -z "$warnings" ]
    page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manual" 2>/dev/null)
    for words in "numbrio.ini" "XDG_CONFIG_HOME" "numbrio.rpt" "EXIT STATUS" "numbrio-report" "keys 1 to 5"; do
        check "the manual page tells of $words" grep -q -- "$words" <<<"$page"
    done
fi

png_is() { [ -f "$1" ] && [ "$(png_size "$1")" = "$2" ]; }
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    check "the ${size} pixel icon is a PNG of that size" png_is "$icon" "${size}x${size}"
done
svg="$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
check "the scalable icon is an SVG on the 32 unit grid" grep -q '<svg [^>]*viewBox="0 0 32 32"' "$svg"

echo "$failures failed"
[ "$failures" -eq 0 ]
