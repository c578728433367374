#!/usr/bin/env bash
# Builds everything with ThreadSanitizer into build-tsan/ (clang) and runs the whole suite
# there; a race report fails the test that made it. scripts/test.sh runs it last; by hand:
# scripts/tsan.sh [ctest arguments]. Needs a DISPLAY for the GL tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSKIMFLARE_SANITIZE=thread -DSKIMFLARE_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$(nproc)"
source scripts/sanitizer_env.bash
export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/tsan.supp}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" "$@"
