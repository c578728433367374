#!/usr/bin/env bash
# Installs what building and playing need, builds the game and starts it on the current
# display. Arguments go to the game (./scripts/run.sh --window plays in a window).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: run it under Xvfb with: xvfb-run -a -s '-screen 0 640x480x24' ./build/skimflare"
    exit 1
fi
exec ./build/skimflare "$@"
