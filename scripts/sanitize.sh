#!/usr/bin/env bash
# Builds everything with a sanitizer, with clang, and runs the whole suite there; any report
# fails the test that made it:
#   address   AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/, each fuzz
#             target's corpus replay included
#   thread    ThreadSanitizer, in build-tsan/: a data race fails the run like a wrong result
# scripts/test.sh runs both. By hand:
#   scripts/sanitize.sh [--build-only|--test-only] address|thread [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
steps=both
case ${1:-} in
--build-only)
    steps="build"
    shift
    ;;
--test-only)
    steps="test"
    shift
    ;;
esac
sanitizer=${1:-}
shift || true
case $sanitizer in
address)
    dir=build-asan
    configure=("-DSKIMFLARE_SANITIZE=address,undefined" -DSKIMFLARE_FUZZ=ON)
    ;;
thread)
    dir=build-tsan
    configure=(-DSKIMFLARE_SANITIZE=thread)
    ;;
*)
    echo "usage: $0 [--build-only|--test-only] address|thread [ctest arguments]" >&2
    exit 2
    ;;
esac
if [ "$steps" = both ]; then
    ./scripts/setup.sh test
fi
if [ "$steps" != test ]; then
    ./scripts/setup.sh build
    # Line tables are all a report needs to name its files and lines, and they build in far
    # less time than full debug information.
    CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
        "${configure[@]}" -DSKIMFLARE_BENCH=OFF >/dev/null
    cmake --build "$dir" -j"$(nproc)"
fi
[ "$steps" != build ] || exit 0
source scripts/sanitizer_env.bash "$dir"
case $sanitizer in
address)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    ;;
thread)
    # At exit ThreadSanitizer lets the other threads run on for a while before it checks
    # (a second by default); a fifth of one is still two turns of the slowest of the game's
    # own threads (the quit-signal watch, every 0.1 s), and the second was wall time at every
    # exit of every game and GL test, and most of a tested two-second quit under this build.
    export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/tsan.supp:atexit_sleep_ms=200}
    ;;
esac
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir "$dir" --output-on-failure -j"${SKIMFLARE_TEST_JOBS:-$(nproc)}" "$@"
