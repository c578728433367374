#!/usr/bin/env bash
# Plays the game from a sanitizer build for a while under a fresh Xvfb, with xdotool steering,
# driving and kicking, sound on SDL's disk driver (effects, music and speech all on), then Q.
# The sanitizers' reports go to OUT/report.*:
#   scripts/sanitized_play.sh build-asan|build-tsan [seconds] [out dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: sanitized_play.sh BUILD_DIR [seconds] [out dir]}
seconds=${2:-60}
out=${3:-$build/play}
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
source scripts/sanitizer_env.bash "$build"
export ASAN_OPTIONS=detect_leaks=1:log_path=$out/report
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=1
export UBSAN_OPTIONS=print_stacktrace=1:log_path=$out/report
export TSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/tsan.supp:print_suppressions=1:log_path=$out/report
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$out/sound.raw

source tests/support/own_xvfb.bash
# Xvfb runs without the sanitizer runtime a TSan or ASan build preloads.
preload=${LD_PRELOAD-}
unset LD_PRELOAD
own_xvfb_start -screen 0 640x480x24 || { echo "Xvfb did not start" >&2; exit 1; }
export LD_PRELOAD=$preload
xvfb=$OWN_XVFB_PID
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$OWN_XVFB_DISPLAY
"$build/skimflare" &
game=$!
sleep 6 # start-up under the sanitizer, then the glide to kick-off
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
    # Mostly forward (the upper part of the window), steering left and right, and a kick.
    env -u LD_PRELOAD xdotool mousemove $((40 + RANDOM % 560)) $((20 + RANDOM % 220))
    env -u LD_PRELOAD xdotool keydown space
    sleep 0.25
    env -u LD_PRELOAD xdotool keyup space
    sleep 0.5
done
env -u LD_PRELOAD xdotool keydown q
sleep 0.3
env -u LD_PRELOAD xdotool keyup q
status=0
wait $game || status=$?
echo "exit code $status; $(($(stat -c %s "$out/sound.raw") / 352800)) s of sound"
ls "$out"
