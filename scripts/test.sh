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
    for n in $(seq 60 89); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
            xvfb_pid=$!
            export DISPLAY=":$n"
            sleep 1
            break
        fi
    done
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/.
./scripts/sanitize.sh "$@"
