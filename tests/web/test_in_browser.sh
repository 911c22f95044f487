#!/usr/bin/env bash
# The browser tests: the drill they take is run first on the headless
# desktop at scale 1 and 2, with the clock frozen, for the pictures and the
# report to compare, and in German, Polish and Russian at scale 1; then
# browser_test.js drives the test site in chromium.
#
# Usage: test_in_browser.sh NUMBRIO_TESTS TEST_SITE SCREENSHOT_FOLDER [LIBFAKETIME]
# Exits 0 when every check passed, 1 otherwise, 77 when something it needs is missing.
set -u
tests=$1 site=$2 shots=$3 faketime=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
skip() { echo "skipped: $1"; exit 77; }
[ -f "$site/numbrio.js" ] || skip "no web build in $site (./scripts/web.sh --no-serve makes it)"
command -v chromium >/dev/null || skip "chromium is not installed"
command -v node >/dev/null || skip "node is not installed"
[ -d "$here/node_modules/puppeteer-core" ] || skip "no puppeteer-core (npm ci in tests/web installs it)"
[ -n "$faketime" ] || skip "libfaketime is not installed, so the report's date cannot be matched"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# reference NAME SCALE [LANGUAGE]
reference() {
    mkdir -p "$work/reference-$1"
    # The leak checker stays off: with libfaketime loaded its check at
    # exit now and then aborts. The other tests look for leaks.
    env NUMBRIO_WEB_REFERENCE="$work/reference-$1" NUMBRIO_WEB_REFERENCE_SCALE="$2" \
        ${3:+NUMBRIO_WEB_REFERENCE_LANGUAGE="$3"} \
        LD_PRELOAD="$faketime" FAKETIME="2026-12-22 10:00:00" TZ=UTC \
        ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
        "$tests" --gtest_filter=WebReference.TheBrowserTestsDrill >"$work/reference.log" 2>&1 \
        || { cat "$work/reference.log"; echo "FAILED: the drill on the headless desktop ($1)"; exit 1; }
}
reference 1 1
reference 2 2
languages=()
for language in de pl ru; do
    reference "$language" 1 "$language"
    languages+=("$language=$work/reference-$language")
done
cd "$here" && node browser_test.js "$site" "$top/tests/golden" "$work/reference-1" "$work/reference-2" "$shots" \
    "${languages[@]}"
