#!/usr/bin/env bash
# Builds the fuzz targets with clang-14, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs every target at once for the given
# number of seconds (60 unless told) and prints the executions each reached.
# An input that crashes a target is kept in that target's corpus as a
# regression case, which the ordinary test run replays; the run then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
seconds=${1:-60}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(profile number text report settings_database practice)

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DNUMBRIO_FUZZ=ON \
    -DNUMBRIO_TESTS=OFF -DNUMBRIO_BENCH=OFF >/dev/null
ninja -C "$build_dir" "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp"
pids=()
for target in "${targets[@]}"; do
    # New inputs go to a scratch folder; the seeds in the repository stay as they are.
    work="$build_dir/fuzz-work/$target"
    mkdir -p "$work" "$build_dir/crashes"
    "$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$build_dir/crashes/$target-" "$work" "fuzz/corpus/$target" \
        >"$build_dir/fuzz-$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for index in "${!targets[@]}"; do
    target=${targets[$index]}
    status=0
    wait "${pids[$index]}" || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build_dir/fuzz-$target.log" | tail -1)
    echo "fuzz_$target: ${executions:-?} executions in ${seconds} s"
    if [ "$status" -ne 0 ]; then
        failed=1
        echo "fuzz_$target failed; see $build_dir/fuzz-$target.log" >&2
        for crash in "$build_dir/crashes/$target-"*; do
            [ -e "$crash" ] || continue
            cp "$crash" "fuzz/corpus/$target/regression-$(basename "$crash" | sed "s/^$target-//")"
            echo "kept as a regression case: fuzz/corpus/$target/regression-$(basename "$crash" | sed "s/^$target-//")" >&2
        done
    fi
done
exit "$failed"
