#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (clang)
# and runs the whole suite there, each fuzz target's corpus replay included. Any report fails
# the test that made it. Needs a DISPLAY for the GL tests (scripts/test.sh provides one).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSKIMFLARE_SANITIZE=address,undefined -DSKIMFLARE_FUZZ=ON -DSKIMFLARE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
source scripts/sanitizer_env.bash
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" "$@"
