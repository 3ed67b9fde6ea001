#!/usr/bin/env bash
# Builds in Release and runs every benchmark program; each reports its own
# ratios against a baseline measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVALITH_BUILD_TESTS=OFF \
      -DOVALITH_MEASURE=ON >/dev/null
cmake --build build-bench -j "$(nproc)"
for b in build-bench/bench/*; do
    [[ -x "$b" && -f "$b" ]] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
