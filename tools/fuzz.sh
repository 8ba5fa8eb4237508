#!/usr/bin/env bash
# Runs the fuzz targets: first every kept regression input once, then each target for SECONDS on a
# working corpus seeded from the project's own files. Prints the executions of each and fails on a
# finding (the crashing input is left in BUILD/fuzz-findings/TARGET/).
#   tools/fuzz.sh [BUILD_DIR [SECONDS [TARGET...]]]     (defaults: build-asan, 20, every target)
# A longer run while you work: tools/fuzz.sh build-asan 600
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${2:-20}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(store_file store_cycle scene_loader run_file)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

seeds() {
    case $1 in
        scene_loader) echo "fuzz/corpus/scene_loader scenes" ;; # every scene of the game is a seed
        *) echo "fuzz/corpus/$1" ;;
    esac
}

status=0
for t in "${targets[@]}"; do
    bin="$build/fuzz_$t"
    work="$build/fuzz-corpus/$t"
    findings="$build/fuzz-findings/$t"
    mkdir -p "$work" "$findings"
    # The kept crashing inputs of earlier bugs must stay harmless.
    "$bin" -runs=0 fuzz/regressions/"$t"/* > "$build/fuzz-$t-regressions.log" 2>&1 ||
        { echo "fuzz $t: a kept regression input fails, see $build/fuzz-$t-regressions.log"; status=1; continue; }
    # One process, one job (the machine may be shared); -max_len covers the largest seed;
    # -rss_limit_mb and -timeout turn blow-ups into findings.
    if "$bin" "$work" $(seeds "$t") -max_total_time="$seconds" -max_len=65536 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
        > "$build/fuzz-$t.log" 2>&1; then
        runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$build/fuzz-$t.log" | grep -oE '[0-9]+$' | tail -1)
        cov=$(grep -oE 'cov: [0-9]+' "$build/fuzz-$t.log" | tail -1)
        echo "fuzz $t: ${runs:-?} executions in ${seconds} s, ${cov:-cov: ?}, corpus $(ls "$work" | wc -l) inputs, no findings"
    else
        echo "fuzz $t: FINDING, see $build/fuzz-$t.log and $findings/"
        tail -30 "$build/fuzz-$t.log"
        status=1
    fi
done
exit $status
