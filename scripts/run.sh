#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ -z "${DISPLAY:-}" ]; then
    echo "No display found: run it under Xvfb with: xvfb-run -a -s '-screen 0 640x480x24' ./build/skimflare"
    exit 1
fi
exec ./build/skimflare
