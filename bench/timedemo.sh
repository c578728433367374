#!/usr/bin/env bash
# The renderer's repeatable workload: the game draws a recorded match as fast as it goes
# (--timedemo: every frame drawn, no 0.03 s gate, no sound), the same match in every run.
#
#   bench/timedemo.sh [-n RUNS] [-r RECORDING] GAME [GAME ...]
#
# Each run starts every GAME at the same moment, each on a fresh 640x480x24 Xvfb of its own, so
# that builds compared share the machine's load. The recording (default
# tests/recordings/goals.skr: driving, a goal each way, the glides and waits between) must
# have been made with the media each GAME plays with. Per run and game it prints the figures
# of the frames drawn: how many, the seconds they took, frames per second, the median, 99th
# percentile and longest frame time in milliseconds and CPU seconds a frame (all threads: the
# game's own and the driver's), then min / median / max of each over the runs. A playback that leaves
# the recording is reported as such and its figures are left out. It is a benchmark, not a
# test: it judges nothing. Beside it, bench/frame_cost.sh times the game played live.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
recording=$root/tests/recordings/goals.skr
while getopts "n:r:" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    r) recording=$(realpath "$OPTARG") ;;
    *) sed -n '2,6p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '2,6p' "$0" >&2; exit 2; }
games=()
for g in "$@"; do games+=("$(realpath "$g")"); done
work=$(mktemp -d /tmp/timedemo.XXXXXX)
# The game as it ships: no settings file of the machine's changes what is measured.
mkdir -p "$work/config"
export XDG_CONFIG_HOME=$work/config
# shellcheck source=tests/support/own_xvfb.bash
source "$root/tests/support/own_xvfb.bash"
source "$root/bench/runs_summary.bash"

# One game's playback on a server of its own: "drawn seconds fps median p99 max cpu" or a line
# saying why not.
measure() {
    local game=$1 out=$2 line
    own_xvfb_start -screen 0 640x480x24 || { echo "no X server" >"$out"; return; }
    local xvfb=$OWN_XVFB_PID
    line=$(DISPLAY=$OWN_XVFB_DISPLAY "$game" --timedemo "$recording" 2>"$out.err")
    local code=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    if [ "$code" != 0 ]; then
        echo "failed (exit $code): $(head -n 1 "$out.err")" >"$out"
        return
    fi
    sed -E 's/^timedemo: [0-9]+ frames played, ([0-9]+) drawn in ([0-9.]+) s, ([0-9.]+) fps, frame time median ([0-9.]+) ms, 99th percentile ([0-9.]+) ms, max ([0-9.]+) ms, ([0-9.]+) CPU s a frame.*/\1 \2 \3 \4 \5 \6 \7/' \
        <<<"$line" >"$out"
    # The renderer, the drawable and the build, as the game names them.
    sed -E 's/.* CPU s a frame, (renderer .*), RED .*/\1/' <<<"$line" >"$out.setting"
}

echo "timedemo: ${#games[@]} game(s), $runs runs of $recording"
for i in "${!games[@]}"; do echo "  game $i: ${games[$i]}"; done
echo "  columns: drawn seconds fps median-ms p99-ms max-ms cpu-s-a-frame"
bench_runs "$runs" "$work"
echo "over $runs runs:"
bench_summary "$work" drawn seconds fps median-ms p99-ms max-ms cpu/frame
rm -rf "$work"
