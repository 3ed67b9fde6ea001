#!/usr/bin/env bash
# A long soak of random use of the calculator on both window systems:
#   scripts/soak-dialog.sh [--planner] [ACTIONS] [SEED]
# runs walks of 1000 actions from random seeds (or from SEED on) until ACTIONS
# (default 1,000,000) have run on each of Qt (offscreen) and Win32 (under
# Wine). Every action is checked against the dialog's rules on both, and the
# two are compared after every step; the first divergence of a walk is shrunk
# to the shortest action sequence that still shows it. Prints the figures:
# actions run, rules checked, divergences found. Builds what it needs first
# (build/ and build-win/, as scripts/test.sh configures them).
# --planner soaks the site planner window instead: edits of the group list,
# the form and the site options, each checked against a plan document given
# the same edits.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAILED: $*" >&2; exit 1; }
mode=()
if [[ "${1:-}" == --planner ]]; then
    mode=(--planner)
    shift
fi
actions=${1:-1000000}
seed=${2:-$(( (RANDOM << 15 | RANDOM) + 1 ))}
[[ "$actions" =~ ^[1-9][0-9]*$ ]] || fail "ACTIONS must be a positive whole number, not '$actions'"
[[ "$seed" =~ ^[0-9]+$ ]] || fail "SEED must be a whole number, not '$seed'"
for tool in cmake ninja x86_64-w64-mingw32-g++-posix wine wineserver wineboot Xvfb python3; do
    command -v "$tool" >/dev/null ||
        fail "the soak cannot run: $tool is not installed (scripts/deps.sh test installs it)"
done
jobs=$(nproc)
build=build-win

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVALITH_BUILD_TESTS=ON >/dev/null
cmake --build build -j "$jobs" --target ovalith_dialog_walk
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=MinSizeRel -DOVALITH_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target ovalith_dialog_walk

source scripts/win/wine-session.sh

per_walk=1000
walks=$(( (actions + per_walk - 1) / per_walk ))
echo "== soak${mode:+ of the planner}: $walks walks of $per_walk actions from seed $seed"
python3 tests/walk/walk_diff.py "${mode[@]}" --first "env QT_QPA_PLATFORM=offscreen build/tests/ovalith_dialog_walk" \
    --second "wine $build/tests/ovalith_dialog_walk.exe" \
    --seed "$seed" --walks "$walks" --actions "$per_walk"
