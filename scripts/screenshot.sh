#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of a match: the real game under its own
# Xvfb, play started with space after the glide to kick-off and the craft driven at the ball.
# Usage: scripts/screenshot.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
./scripts/setup.sh test
./scripts/build.sh run >/dev/null
export E2E_OUT
E2E_OUT=$(mktemp -d)
# The end-to-end helpers start a fresh X server on a free display and clean up after us.
source tests/e2e/support.bash build/skimflare
e2e_start_x 640x480x24
e2e_start_game
# Everything glides to kick-off first (about 2.3 s), with the pointer where the craft stands
# still; then space starts play and the pointer above the middle drives at the ball.
xdotool mousemove 320 300
sleep 3.5
e2e_hold_key space 0.3
xdotool mousemove 318 140
sleep "${SCREENSHOT_DRIVE_SECONDS:-1.2}"
mkdir -p "$(dirname "$out")"
xwd -root -silent | /usr/bin/convert xwd:- -strip "png:$out"
e2e_hold_key q
e2e_wait_exit
rm -rf "$E2E_OUT"
echo "wrote $out"
