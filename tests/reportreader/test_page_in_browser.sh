#!/usr/bin/env bash
# numbrio-report's page in a real browser: two pupils' reports, written run
# by run by the whole program on the headless desktop (on days one apart
# when libfaketime is there), made into one page; the page shown by
# headless chromium and a screenshot taken; its chart read as XML.
#
# Usage: test_page_in_browser.sh NUMBRIO_TESTS NUMBRIO_REPORT SCREENSHOT_FOLDER [LIBFAKETIME]
# Exits 0 when every check passed, 1 otherwise, 77 when chromium is missing.

set -u
tests=$1 reader=$2 shots=$3 faketime=${4:-}
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
    echo "chromium is not installed: skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$shots"
failures=0
check() { # description command...
    local description=$1
    shift
    if "$@"; then echo "ok: $description"; else echo "FAILED: $description"; failures=$((failures + 1)); fi
}

for pupil in anna ben; do
    for run in 1 2 3 4 5 6; do
        day=$((run + 10)) minute=00
        [ "$pupil" = ben ] && minute=30
        [ "$pupil" = ben ] && [ "$run" -gt 4 ] && continue
        # The leak checker stays off: with libfaketime loaded its check at
        # exit now and then aborts. The other tests look for leaks.
        env=(NUMBRIO_SAMPLE_REPORT="$work/$pupil.rpt" NUMBRIO_SAMPLE_RUN="$run" ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0)
        if [ -n "$faketime" ]; then
            env+=(LD_PRELOAD="$faketime" FAKETIME="2026-12-$day 1$run:$minute:00" TZ=UTC)
        fi
        env "${env[@]}" "$tests" --gtest_filter=ReportSample.OneRun >"$work/run.log" 2>&1 \
            || { cat "$work/run.log"; echo "FAILED: run $run of $pupil"; exit 1; }
    done
done
check "the program wrote both reports" test -s "$work/anna.rpt" -a -s "$work/ben.rpt"

(cd "$work" && "$reader" --html page.html anna.rpt ben.rpt) 2>"$work/reader.err"
check "numbrio-report writes the page without a complaint" test -s "$work/page.html" -a ! -s "$work/reader.err"

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
timeout 90 "$browser" --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --hide-scrollbars --window-size=900,1300 --screenshot="$work/page.png" "file://$work/page.html" \
    >"$work/browser.log" 2>&1
check "chromium shows the page and takes its screenshot" test -s "$work/page.png"
cp "$work/page.png" "$shots/reportreader_page.png" 2>/dev/null

python3 - "$work/page.html" "$work/page.png" <<'PYTHON'
import re, struct, sys, xml.etree.ElementTree as ET, zlib

page = open(sys.argv[1], encoding="utf-8").read()
found = re.search(r"<svg\b.*?</svg>", page, re.S)
assert found, "no chart in the page"
svg = ET.fromstring(found.group(0))  # fails loudly when the chart is no XML
ns = "{http://www.w3.org/2000/svg}"
assert svg.tag == ns + "svg", svg.tag
width, height = (float(v) for v in svg.get("viewBox").split()[2:])
lines = svg.findall(ns + "polyline")
assert len(lines) == 4, "one line per kind, all four asked: %d" % len(lines)
for line in lines:
    points = [tuple(float(v) for v in p.split(",")) for p in line.get("points").split()]
    assert len(points) >= 2, "a line of one point"
    assert all(0 <= x <= width and 0 <= y <= height for x, y in points), "a point off the chart"
    xs = [x for x, _ in points]
    assert xs == sorted(xs), "a line that goes back in time"

# The screenshot: the chart's four colours are there, so the browser drew it.
data = open(sys.argv[2], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
chunks, at = {}, 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    chunks.setdefault(kind, b"")
    chunks[kind] += data[at + 8:at + 8 + length]
    at += 12 + length
w, h, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
assert depth == 8 and colour in (2, 6), (depth, colour)
channels = 3 if colour == 2 else 4
raw = zlib.decompress(chunks[b"IDAT"])
stride = w * channels
rows, previous = [], bytearray(stride)
for y in range(h):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(bytes(line))
    previous = line
colours = set()
for row in rows:
    for x in range(0, stride, channels):
        colours.add(row[x:x + 3])
for hex_colour in ("1f5fbf", "c0392b", "1e8449", "7d3c98"):
    assert bytes.fromhex(hex_colour) in colours, "the colour %s is not on the screen" % hex_colour
print("the chart parses as SVG and its lines are drawn")
PYTHON
check "the chart parses and the browser drew its four lines" [ $? -eq 0 ]

[ $failures -eq 0 ] || { cat "$work/browser.log"; exit 1; }
