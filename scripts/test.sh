#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test three times: in build/, under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and under ThreadSanitizer in
# build-tsan/ (scripts/sanitize.sh). The three builds run side by side (their output in
# build-logs/), then the three suites, each test on an X server of its own and with an output
# folder of its own, so that the waiting tests (end-to-end, played at the recorded pace)
# overlap. Each suite's ctest output goes to SUITE/test-output.txt and is printed once all
# three have ended; every phase prints how long it took. Arguments go to each ctest.
# SKIMFLARE_TEST_JOBS (default: a quarter of the cores, at least two) is how many tests each
# suite runs at once.
set -euo pipefail
cd "$(dirname "$0")/.."
phase_start=$SECONDS
phase() {
    echo "test.sh: $1: $((SECONDS - phase_start)) s"
    phase_start=$SECONDS
}
# What the builds need first; the tools only the tests run with are installed beside the
# builds (they have no part in building, and unpacking them kept the cores waiting).
./scripts/setup.sh build
phase "set-up for the builds"

# Runs one step in the background with its output into $1 and "STATUS SECONDS" into $1.status.
run_logged() {
    local log=$1 start=$SECONDS status=0
    shift
    "$@" >"$log" 2>&1 || status=$?
    echo "$status $((SECONDS - start))" >"$log.status"
}
# The three builds side by side too: each has stretches (linking, listing the tests) that keep
# one core alone busy.
mkdir -p build-logs
steps=()
run_logged build-logs/setup-test.txt ./scripts/setup.sh test &
steps+=($!)
run_logged build-logs/build.txt ./scripts/build.sh test &
steps+=($!)
run_logged build-logs/build-asan.txt ./scripts/sanitize.sh --build-only address &
steps+=($!)
run_logged build-logs/build-tsan.txt ./scripts/sanitize.sh --build-only thread &
steps+=($!)
wait "${steps[@]}"
built=1
read -r status seconds <"build-logs/setup-test.txt.status"
echo "test.sh: set-up for the tests: $seconds s, exit code $status"
if [ "$status" != 0 ]; then
    tail -n 50 "build-logs/setup-test.txt"
    built=0
fi
for name in build build-asan build-tsan; do
    read -r status seconds <"build-logs/$name.txt.status"
    echo "test.sh: building $name/: $seconds s, exit code $status"
    if [ "$status" != 0 ]; then
        tail -n 50 "build-logs/$name.txt"
        built=0
    fi
done
[ "$built" = 1 ] || exit 1
phase "the three builds side by side (and the tests' set-up)"

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
# For a test that needs a display and does not start its own (the GL tests and the end-to-end
# tests each start one).
if [ -z "${DISPLAY:-}" ]; then
    source tests/support/own_xvfb.bash
    own_xvfb_start -screen 0 640x480x24 || { echo "Xvfb did not start" >&2; exit 1; }
    xvfb_pid=$OWN_XVFB_PID
    export DISPLAY=$OWN_XVFB_DISPLAY
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Three suites side by side with a test a core each put three sanitized games on every core
# (on 15 cores openbox then took over 90 s to start, sanitized games found no display and boxes
# missed their keys): a quarter of the cores each keeps every test within its waits, and two
# each on a small machine keeps the waiting tests overlapping.
cores=$(nproc)
export SKIMFLARE_TEST_JOBS=${SKIMFLARE_TEST_JOBS:-$((cores / 4 > 2 ? cores / 4 : 2))}

suites=()
# In build/ the GL tests run in one process, shuffled (gl_tests_whole_and_shuffled), rather than
# also each alone: alone, each runs in the two sanitizer suites.
run_logged build/test-output.txt ctest --test-dir build --output-on-failure -j"$SKIMFLARE_TEST_JOBS" \
    -LE '^gl_alone$' "$@" &
suites+=($!)
run_logged build-asan/test-output.txt ./scripts/sanitize.sh --test-only address "$@" &
suites+=($!)
run_logged build-tsan/test-output.txt ./scripts/sanitize.sh --test-only thread "$@" &
suites+=($!)
wait "${suites[@]}"
failed=0
for dir in build build-asan build-tsan; do
    echo "=== ctest in $dir/"
    cat "$dir/test-output.txt"
done
for dir in build build-asan build-tsan; do
    read -r status seconds <"$dir/test-output.txt.status"
    echo "test.sh: ctest in $dir/: $seconds s, exit code $status"
    [ "$status" = 0 ] || failed=1
done
phase "the three suites side by side"
exit "$failed"
