#!/usr/bin/env bash
# numbrio-report's class page in a real browser: a class of 25 pupils, six
# of them with reports written run by run by the whole program on the
# headless desktop (on days apart when libfaketime is there), one of those
# at home and at school, the other nineteen made by hand. The page is shown
# by headless chromium and a screenshot taken, printed to a PDF whose pages
# become pictures, and its charts read as XML.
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

# The program's own runs: each pupil a few days, later runs answering better.
program_pupils=(anna ben carla dora emil fatma)
for index in "${!program_pupils[@]}"; do
    pupil=${program_pupils[$index]}
    for run in 1 2 3 4 5; do
        day=$((run * 3 + index + 1)) hour=$((9 + index))
        where=school
        [ "$pupil" = anna ] && [ $((run % 2)) -eq 0 ] && where=home
        mkdir -p "$work/$where/$pupil"
        # The leak checker stays off: with libfaketime loaded its check at
        # exit now and then aborts. The other tests look for leaks.
        env=(NUMBRIO_SAMPLE_REPORT="$work/$where/$pupil/numbrio.rpt" NUMBRIO_SAMPLE_RUN="$run"
            ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0)
        if [ -n "$faketime" ]; then
            env+=(LD_PRELOAD="$faketime" FAKETIME="2026-11-$(printf %02d $day) $hour:00:00" TZ=UTC)
        fi
        env "${env[@]}" "$tests" --gtest_filter=ReportSample.OneRun >"$work/run.log" 2>&1 \
            || { cat "$work/run.log"; echo "FAILED: run $run of $pupil"; exit 1; }
    done
done
check "the program wrote the reports" test -s "$work/school/anna/numbrio.rpt" -a -s "$work/home/anna/numbrio.rpt" \
    -a -s "$work/school/fatma/numbrio.rpt"

# Nineteen more made by hand, each its own way: some every day, some twice
# a month, one who never divides, one with a single run.
python3 - "$work/hand" <<'PYTHON'
import os, random, sys
folder = sys.argv[1]
os.makedirs(folder)
names = ["Gustav", "hana", "Ivo", "jana", "Karl", "lena", "Milan", "nora", "Oskar", "petra", "Quentin", "rosa",
         "Samuel", "tereza", "Umar", "vera", "Wanda", "xaver", "Yusuf"]
signs = ["+", "-", "x", "\xf7"]
for number, name in enumerate(names):
    rng = random.Random(number)
    runs = 1 if number == 7 else rng.randint(6, 40)
    step = 1 if number % 3 == 0 else rng.randint(2, 6)
    lines = []
    for run in range(runs):
        day = 1 + (run * step) % 55
        month, day = (10, day) if day <= 31 else (11, day - 31)
        lines.append("%02d.%02d.2026      %02d:%02d:00" % (day, month, 8 + run % 9, run % 60))
        skill = min(0.95, 0.3 + run * 0.03 + rng.random() * 0.2)
        missed = []
        for kind, label in enumerate(["Addition", "Subtraction", "Multiplication", "Division"]):
            total = 0 if (number == 4 and kind == 3) else rng.randint(0, 6)
            right = sum(rng.random() < skill for _ in range(total))
            lines.append("%s: %d total, %d correct." % (label, total, right))
            for _ in range(total - right):
                a, b = rng.randint(1, 9), rng.randint(1, 9)
                answer = [a + b, a - b, a * b, a][kind]
                first = [a, a, a, a * b][kind]
                missed.append("Answered %d to %d %s %d = %d" % (answer + rng.choice([-2, -1, 1, 2]), first,
                                                              signs[kind], b, answer))
        if missed:
            lines += ["", "The following problems were missed:", ""] + missed
        lines.append("")
    with open(os.path.join(folder, name + ".rpt"), "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))
PYTHON

(cd "$work" && "$reader" --html page.html school/*/numbrio.rpt home/*/numbrio.rpt hand/*.rpt) 2>"$work/reader.err"
cp "$work/page.html" "$shots/reportreader_page.html" 2>/dev/null
check "numbrio-report writes the page without a complaint" test -s "$work/page.html" -a ! -s "$work/reader.err"

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
run_browser() {
    timeout 90 "$browser" --headless --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
        --hide-scrollbars "$@" "file://$work/page.html" >>"$work/browser.log" 2>&1
}
run_browser --window-size=1100,1600 --screenshot="$work/page.png"
check "chromium shows the page and takes its screenshot" test -s "$work/page.png"
cp "$work/page.png" "$shots/reportreader_page.png" 2>/dev/null
run_browser --no-pdf-header-footer --print-to-pdf="$work/page.pdf"
check "chromium prints the page" test -s "$work/page.pdf"
if command -v pdftoppm >/dev/null && [ -s "$work/page.pdf" ]; then
    rm -f "$shots"/reportreader_print-*.png
    cp "$work/page.pdf" "$shots/reportreader_print.pdf"
    pdftoppm -r 60 -png "$work/page.pdf" "$shots/reportreader_print"
    pages=$(find "$shots" -maxdepth 1 -name 'reportreader_print-*.png' | wc -l)
    check "the print has the class's table and a page for each of the 25 pupils ($pages pages)" [ "$pages" -ge 26 ]
fi

python3 - "$work/page.html" "$work/page.png" <<'PYTHON'
import re, struct, sys, xml.etree.ElementTree as ET, zlib

page = open(sys.argv[1], encoding="utf-8").read()
rows = re.search(r'<table id="class">.*?<tbody>(.*?)</tbody>', page, re.S).group(1)
pupils = re.findall(r'<tr><td class="text">([^<]*)</td>', rows)
assert len(pupils) == 25, "pupils in the class's table: %d" % len(pupils)
assert pupils == sorted(pupils, key=lambda n: (n.lower(), n)), pupils
assert page.count('<section class="pupil">') == 25
anna = page[page.index("<h2>anna</h2>"):]
assert "<code>home/anna/numbrio.rpt</code>" in anna[:2000] and "<code>school/anna/numbrio.rpt</code>" in anna[:2000]
ns = "{http://www.w3.org/2000/svg}"
charts = re.findall(r'<svg\b[^>]*class="chart".*?</svg>', page, re.S)
assert len(charts) == 4 * 25, len(charts)
for chart in charts:
    svg = ET.fromstring(chart)  # fails loudly when a chart is no XML
    width, height = (float(v) for v in svg.get("viewBox").split()[2:])
    for line in svg.findall(ns + "polyline"):
        points = [tuple(float(v) for v in p.split(",")) for p in line.get("points").split()]
        assert all(0 <= x <= width and 0 <= y <= height for x, y in points), "a point off the chart"
        xs = [x for x, _ in points]
        assert xs == sorted(xs), "a line that goes back in time"
    circles = svg.findall(ns + "circle")
    counts = [t for t in svg.findall(ns + "text") if t.get("class") == "count"]
    assert len(circles) == len(counts), "each point has its count for print"
    assert all(c.find(ns + "title") is not None and " right, " in c.find(ns + "title").text for c in circles)
    assert len([t for t in svg.findall(ns + "text") if t.get("class") == "date"]) >= 1, "dates along the bottom"

# The screenshot: the four kinds' colours are there, so the browser drew the charts.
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
print("25 pupils in the table and in sections, every chart parses as SVG, its lines drawn")
PYTHON
check "the page's pupils and charts hold together and the browser drew them" [ $? -eq 0 ]

[ $failures -eq 0 ] || { cat "$work/browser.log"; exit 1; }
