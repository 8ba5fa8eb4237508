#!/usr/bin/env bash
# The sanitizer runs of CI (part of tools/test.sh):
#   1. the whole test suite built with clang under AddressSanitizer + UndefinedBehaviorSanitizer
#      (build-asan/; the same build holds the fuzz targets),
#   2. the store, ads and end-to-end tests under ThreadSanitizer (build-tsan/, only what they need),
#   3. each fuzz target for a short bounded time, after its kept regression inputs.
# Usage: tools/sanitize.sh [asan|tsan|fuzz ...]   (default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(asan tsan fuzz)
supp="$PWD/tools/sanitizers"

for part in "${parts[@]}"; do
    case $part in
    asan)
        cmake -S . -B build-asan -C tools/sanitizers/flags.cmake -DRD_SANITIZE=address > /dev/null
        cmake --build build-asan -j"$jobs"
        # The stage checks play every stage thousands of times to judge its data; under the sanitizer
        # that is ten times slower and runs no code that stage 1's check and the playthrough do not.
        # (No comment line may sit inside the command below: it would end it, and the options before it
        # would stay unexported shell variables the tests never see.)
        # intercept_tls_get_addr=0: clang 14's runtime takes a dynamic TLS block that happens to start
        # 16 bytes into a page for an old glibc's header and reads a bogus range from it, and the leak
        # check at exit then dies in its tracer ("Tracer caught signal 11") after a passing test. Only
        # libraries loaded at run time have such blocks (Mesa's driver in the window tests), and none of
        # ours keeps its memory only there.
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0 \
        LSAN_OPTIONS=suppressions="$supp/lsan.supp":print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^StageCheck\.Lv([2-9]|1[0-9])$'
        ;;
    tsan)
        cmake -S . -B build-tsan -C tools/sanitizers/flags.cmake -DRD_SANITIZE=thread > /dev/null
        cmake --build build-tsan -j"$jobs" --target test_store test_ads test_e2e
        # Only those three were built: ctest lists the others as *_NOT_BUILT, and the install test, the
        # stage checks and the window tests (label "window", run through xvfb-run) need programs not
        # built here.
        TSAN_OPTIONS=suppressions="$supp/tsan.supp":halt_on_error=1:second_deadlock_stack=1 \
            ctest --test-dir build-tsan --output-on-failure -j"$jobs" -LE '^window$' \
                -E '(_NOT_BUILT|^InstallRelocation|^StageCheck\..*)$'
        ;;
    fuzz)
        tools/fuzz.sh build-asan "${RD_FUZZ_SECONDS:-20}"
        ;;
    *) echo "sanitize: unknown part '$part' (asan, tsan, fuzz)"; exit 2 ;;
    esac
done
