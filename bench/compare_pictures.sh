#!/usr/bin/env bash
# What the player sees from two builds (or two settings) of the game at the same moments.
#
#   bench/compare_pictures.sh OUT_DIR GAME_A GAME_B
#
# Both games start at the same instant, each on a fresh Xvfb of its own (640x480x24), and get
# the same input at the same times: they wait at kick-off, then space starts play and the
# pointer drives and turns the craft. Screenshots of the whole screen are taken at the same
# moments (OUT_DIR/a-NAME.png, OUT_DIR/b-NAME.png) and the pixels that differ are counted
# exactly (no fuzz). While waiting the picture is settled, so equal builds give equal
# pictures; in play the two games' frames fall at slightly different times (every motion
# is scaled by the real frame time), so there the counts show timing, not drawing.
# Extra environment for one side: ENV_A / ENV_B, e.g. ENV_B="LP_NUM_THREADS=8".
set -u
out=${1:?usage: compare_pictures.sh OUT_DIR GAME_A GAME_B}
game_a=$(realpath "${2:?}")
game_b=$(realpath "${3:?}")
mkdir -p "$out"
source "$(dirname "$0")/../tests/support/own_xvfb.bash"

# Starts an Xvfb of its own; sets xvfb_pid and display.
start_x() {
    own_xvfb_start -screen 0 640x480x24 || { echo "Xvfb did not start" >&2; exit 1; }
    xvfb_pid=$OWN_XVFB_PID
    display=$OWN_XVFB_DISPLAY
}

start_x
xa=$xvfb_pid da=$display
start_x
xb=$xvfb_pid db=$display
# shellcheck disable=SC2086
env ${ENV_A:-} DISPLAY="$da" SDL_AUDIODRIVER=dummy "$game_a" >/dev/null 2>&1 &
pa=$!
# shellcheck disable=SC2086
env ${ENV_B:-} DISPLAY="$db" SDL_AUDIODRIVER=dummy "$game_b" >/dev/null 2>&1 &
pb=$!
trap 'kill -9 $pa $pb 2>/dev/null; kill $xa $xb 2>/dev/null' EXIT

# Runs a command for both servers at once (waits for it alone: the games run on).
both() {
    DISPLAY="$da" "$@" &
    local p1=$!
    DISPLAY="$db" "$@" &
    wait $p1 $!
}
shot() {
    DISPLAY="$da" xwd -root -silent | /usr/bin/convert xwd:- "png:$out/a-$1.png" &
    local p1=$!
    DISPLAY="$db" xwd -root -silent | /usr/bin/convert xwd:- "png:$out/b-$1.png" &
    wait $p1 $!
    local differ
    differ=$(/usr/bin/compare -metric AE "$out/a-$1.png" "$out/b-$1.png" null: 2>&1 | awk '{print int($1)}')
    printf "%-16s %7s pixels differ\n" "$1" "$differ"
}

sleep 1
both xdotool mousemove 320 300 # throttle 0.25: the craft stands still
sleep 4
shot waiting-5s
sleep 1
shot waiting-6s
both xdotool keydown space
sleep 0.25
both xdotool keyup space
sleep 0.25
shot play-start
both xdotool mousemove 420 160
sleep 1
shot play-turning
both xdotool mousemove 260 120
sleep 1
shot play-driving
