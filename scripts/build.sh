#!/usr/bin/env bash
# Installs what is missing and builds into build/: "run" (the default) builds the game and its
# media tools, "test" builds everything, tests and benchmarks included (the tools the tests run
# with come from scripts/setup.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
weight=${1:-run}
case $weight in
test) ./scripts/setup.sh build ;;
*) ./scripts/setup.sh "$weight" ;;
esac
if [ "$weight" = test ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKIMFLARE_TESTS=ON \
        -DSKIMFLARE_BENCH=ON >/dev/null
elif [ ! -f build/CMakeCache.txt ]; then
    # A first build for playing leaves out what only the tests need; a folder already set
    # up for testing keeps its tests.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKIMFLARE_TESTS=OFF \
        -DSKIMFLARE_BENCH=OFF >/dev/null
else
    cmake -S . -B build >/dev/null
fi
cmake --build build -j"$(nproc)"
