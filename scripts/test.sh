#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Tests that need a display
# get an Xvfb of their own when none is set (as in CI); end-to-end tests always start a fresh one.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh test
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    source tests/support/own_xvfb.bash
    own_xvfb_start -screen 0 640x480x24 || { echo "Xvfb did not start" >&2; exit 1; }
    xvfb_pid=$OWN_XVFB_PID
    export DISPLAY=$OWN_XVFB_DISPLAY
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/,
# then under ThreadSanitizer, in build-tsan/: a data race fails the run like a wrong result.
./scripts/sanitize.sh "$@"
./scripts/tsan.sh "$@"
