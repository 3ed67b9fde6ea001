#!/usr/bin/env bash
# Builds Ovalith (installing missing packages first) and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DOVALITH_BUILD_TESTS=OFF -DOVALITH_BUILD_BENCH=OFF >/dev/null
cmake --build build
if [[ -x build/bin/Ovalith ]]; then
    exec build/bin/Ovalith "$@"
fi
exec build/bin/ovalith-calc --help
