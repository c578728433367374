#!/usr/bin/env bash
# The digest of the 900 pictures that docs/performance.md names is the one MatchFramesGlTest
# prints, so the page cannot go on naming a picture the game no longer draws.
# Usage: picture_digest.sh DOC GL_TESTS
set -uo pipefail
doc=$1
gl_tests=$2
source "$(dirname "$0")/../support/own_xvfb.bash"

named=$(grep -o 'The digest of all 900 pictures that test prints is [0-9a-f]\{16\}' "$doc" |
    grep -o '[0-9a-f]\{16\}$')
[ "$(wc -l <<<"$named")" = 1 ] && [ -n "$named" ] ||
    { echo "FAIL: $doc names no single digest of the 900 pictures" >&2; exit 1; }

own_xvfb_start -screen 0 640x480x24 || { echo "FAIL: no X server" >&2; exit 1; }
output=$(DISPLAY=$OWN_XVFB_DISPLAY SDL_AUDIODRIVER=dummy "$gl_tests" \
    --gtest_filter='MatchFramesGlTest.*' 2>&1)
code=$?
kill "$OWN_XVFB_PID" 2>/dev/null
wait "$OWN_XVFB_PID" 2>/dev/null
printed=$(grep -o 'digest of all pictures shown [0-9a-f]\{16\}' <<<"$output" | grep -o '[0-9a-f]\{16\}$')
if [ "$code" != 0 ] || [ -z "$printed" ]; then
    echo "$output" >&2
    echo "FAIL: MatchFramesGlTest did not pass and print its digest" >&2
    exit 1
fi
echo "the page names $named, the test prints $printed"
[ "$named" = "$printed" ] || { echo "FAIL: $doc names $named, the test prints $printed" >&2; exit 1; }
