#!/usr/bin/env bash
# Builds the package twice from the same commit, each time from a clean
# checkout in a folder of another name and under another umask, and holds
# the two .deb files to being the same bytes.
#
# Usage: test_reproducible.sh SOURCE_FOLDER [JOBS]
# Exits 0 when the two packages are the same, 1 otherwise, 77 when the
# source is no git checkout or the tools to make a package are missing.

set -u
source_dir=$1
jobs=${2:-4}

for tool in git cmake ninja cpack file dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (scripts/setup.sh package installs what the package needs)"
        exit 77
    fi
done
if ! commit=$(git -C "$source_dir" rev-parse --verify -q HEAD); then
    echo "skipped: $source_dir is no git checkout"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/numbrio-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# build NAME UMASK: a clean checkout of the commit, built and packaged.
build() {
    local top=$work/$1
    mkdir -p "$top/source"
    git -C "$source_dir" archive "$commit" | tar -x -C "$top/source"
    # SDL's headers, where setup.sh unpacked them rather than install them.
    [ -d "$source_dir/build-deps" ] && ln -s "$source_dir/build-deps" "$top/source/build-deps"
    (
        umask "$2"
        cmake -S "$top/source" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DNUMBRIO_TESTS=OFF -DNUMBRIO_BENCH=OFF &&
            ninja -C "$top/build" -j "$jobs" &&
            (cd "$top/build" && cpack -G DEB -B "$top/package")
    ) >"$top.log" 2>&1 || { cat "$top.log"; echo "not ok - the build in $1 fails"; exit 1; }
    ls "$top"/package/numbrio_*.deb
}

first=$(build one 022) || exit 1
second=$(build second-with-a-longer-name 002) || exit 1
sums=$(sha256sum "$first" "$second")
echo "$sums"
if [ "$(cut -c1-64 <<<"$sums" | sort -u | wc -l)" -eq 1 ]; then
    echo "ok - two builds of $commit give the same package, $(stat -c %s "$first") bytes"
    exit 0
fi

# Where they differ, for whoever mends it.
for deb in "$first" "$second"; do
    mkdir -p "$deb.d" && (cd "$deb.d" && ar x "$deb" && mkdir data && tar -xf data.tar.* -C data &&
        tar -tvf control.tar.* >control.list && tar -tvf data.tar.* >data.list)
done
ar tv "$first"; ar tv "$second"
diff -r "$first.d" "$second.d" | head -40
echo "not ok - two builds of $commit give different packages"
exit 1
