#!/usr/bin/env bash
# Installs the build into a prefix of its own, as a packager would, and holds
# the tree to what desktops read: the desktop entry, the AppStream metainfo,
# the manual pages and the icon at every size; and the version and the date
# to the changelog's latest entry.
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
# The latest entry of the changelog: its version, and its date as a day.
changelog=$(gzip -dc "$prefix/share/doc/numbrio/changelog.gz")
check "the changelog's latest entry is the programs' version" \
    grep -qx "numbrio ($version) .*" <<<"$(head -1 <<<"$changelog")"
released=$(date -u -d "$(sed -n 's/^ -- .*>  //p' <<<"$changelog" | head -1)" +%Y-%m-%d)
[ -n "${SOURCE_DATE_EPOCH:-}" ] && released=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)
check "numbrio-report --version says the same version" \
    [ "$("$prefix/bin/numbrio-report" --version)" = "numbrio-report $version" ]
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
progress="$prefix/share/applications/$app_id.progress.desktop"
check "the progress entry is valid" desktop-file-validate "$progress"
check "the progress entry opens the class page" grep -qx 'Exec=numbrio-report --open' "$progress"
check "the progress entry's icon is the installed one" grep -qx "Icon=$app_id" "$progress"

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
check "the metainfo passes appstreamcli validate --no-net --strict" \
    appstreamcli validate --no-net --strict "$metainfo"
check "the metainfo launches the desktop entry" grep -q "<launchable type=\"desktop-id\">$app_id.desktop<" "$metainfo"
check "the metainfo passes appstreamcli validate --no-net --pedantic" \
    appstreamcli validate --no-net --pedantic "$metainfo"
check "the metainfo's release is the program's version, on the changelog's day" \
    grep -q "<release version=\"$version\" date=\"$released\"" "$metainfo"
for binary in numbrio numbrio-report; do
    check "the metainfo provides $binary" grep -q "<binary>$binary</binary>" "$metainfo"
done
copyright="$prefix/share/doc/numbrio/copyright"
check "the copyright file is in Debian's machine-readable format, under the licence of LICENSE" \
    bash -c "grep -q '<project_license>MIT<' '$metainfo' && grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' '$copyright' && grep -qx 'License: Expat' '$copyright' && grep -q '^MIT License' '$(dirname "$0")/../../LICENSE'"

manual="$prefix/share/man/man6/numbrio.6.gz"
report_manual="$prefix/share/man/man1/numbrio-report.1.gz"
check "numbrio's manual page is in section 6" test -f "$manual"
check "numbrio-report's manual page is in section 1" test -f "$report_manual"
for page_file in "$manual" "$report_manual"; do
    name=$(basename "$page_file" .gz)
    check "mandoc finds nothing to warn about in $name" mandoc -T lint -W warning "$page_file"
    check "$name is dated the release's day and carries the version" \
        bash -c "gzip -dc '$page_file' | head -1 | grep -q '\"$released\" \"Numbrio $version\"'"
done
if command -v man >/dev/null 2>&1; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" "$report_manual" 2>&1 >/dev/null)
    check "man --warnings has nothing to say of the manual pages" [ -z "$warnings" ]
    page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manual" 2>/dev/null)
    for words in "numbrio.ini" "XDG_CONFIG_HOME" "numbrio.rpt" "EXIT STATUS" "numbrio-report(1)" "keys 1 to 5" \
        "centred over the main window" "AddMax=20" "Type=15" "Report=numbrio.rpt" "SEE ALSO"; do
        check "numbrio's manual page tells of $words" grep -q -- "$words" <<<"$page"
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
