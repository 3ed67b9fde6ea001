#!/usr/bin/env bash
# Builds Ovalith and runs the whole test suite three times over:
#   build/       the ordinary build (warnings are errors), tests and benchmark smoke runs
#   build-san/   AddressSanitizer + UndefinedBehaviorSanitizer
#   build-fuzz/  clang libFuzzer targets, each fuzzed for a short while
#   build-win/   the Windows build, its tests and end-to-end run under Wine
#                (scripts/test-windows.sh)
# Installs missing packages first. Exits non-zero on the first failure; a
# stage whose tools are missing fails with one line naming them, it is never
# skipped. Only OVALITH_SKIP_WINDOWS=1, asked for by hand, leaves out the
# Windows stage, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
stages=()  # "name: N s" for each stage done, printed at the end, also after a failure
stage_name="installing packages"
stage_start=$SECONDS
stage() {  # NAME: ends the stage running and starts the next
    stages+=("$stage_name: $((SECONDS - stage_start)) s")
    stage_name=$1
    stage_start=$SECONDS
    echo "== $1"
}
report_times() {
    stages+=("$stage_name: $((SECONDS - stage_start)) s")
    echo "== time per stage (${SECONDS} s in all):"
    printf '   %s\n' "${stages[@]}"
}
trap report_times EXIT
scripts/deps.sh test
jobs=$(nproc)

require() {  # STAGE TOOL...
    local stage=$1 tool
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAILED: the $stage stage cannot run: $tool is not installed (scripts/deps.sh installs it)" >&2
            exit 1
        fi
    done
}
require ordinary cmake ninja g++ Xvfb xdotool
require fuzz clang++

# --measure is asked for, not just built where found: without FFmpeg's libraries the
# configure step fails naming them instead of leaving the recording tests out.
stage "ordinary build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVALITH_WERROR=ON \
      -DOVALITH_BUILD_TESTS=ON -DOVALITH_BUILD_BENCH=ON -DOVALITH_MEASURE=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

stage "AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOVALITH_SANITIZE=ON \
      -DOVALITH_BUILD_TESTS=ON -DOVALITH_BUILD_BENCH=OFF -DOVALITH_WERROR=ON -DOVALITH_MEASURE=ON \
      >/dev/null
cmake --build build-san -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-san --output-on-failure --no-tests=error -j "$jobs" -LE bench

stage "fuzz targets (clang, libFuzzer)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DOVALITH_FUZZ=ON -DOVALITH_BUILD_GUI=OFF -DOVALITH_MEASURE=ON \
      -DOVALITH_BUILD_TESTS=OFF -DOVALITH_BUILD_BENCH=OFF \
      -DOVALITH_FUZZ_SECONDS="${OVALITH_FUZZ_SECONDS:-20}" >/dev/null
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure --no-tests=error -j "$jobs" -L fuzz

if [[ "${OVALITH_SKIP_WINDOWS:-}" == 1 ]]; then
    echo "== Windows stage NOT RUN: OVALITH_SKIP_WINDOWS=1 was set by hand" >&2
    exit 0
fi
stage "Windows build and tests under Wine"
scripts/test-windows.sh
