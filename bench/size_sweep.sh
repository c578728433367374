#!/usr/bin/env bash
# The renderer's repeatable workload (--timedemo of a recording) over screen sizes: what a
# frame costs the game and the X server together, and how long frames take, per screen.
#
#   bench/size_sweep.sh [-n RUNS] [-r RECORDING] [-s 'WxH ...'] [-w] GAME [GAME ...]
#
# A GAME is the game's executable with any arguments in the same word ('build/skimflare
# --sharp'). For every run, size and GAME in turn (so that builds compared alternate and share
# the machine's drift) the game plays RECORDING (default tests/recordings/goals.skr) on a fresh
# Xvfb of that size: full screen, or with -w in a window (--window) that openbox maximises as
# it maps it. Per run it prints the game's CPU a drawn frame (all its threads, as --timedemo
# counts it), the X server's CPU a drawn frame (over the whole playback), their sum,
# and the median and 99th percentile of the intervals between presented frames (the game's
# swap log), in ms; then min / median / max of each over the runs. Pin it to the cores it
# may use (taskset). Needs Xvfb, and openbox for -w. It is a benchmark: it judges nothing.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/runs_summary.bash
source "$root/bench/runs_summary.bash"
usage() { sed -n '2,6p' "$0" >&2; exit 2; }
runs=3
recording=$root/tests/recordings/goals.skr
sizes="640x480 1280x960 1920x1080 2560x1440 3840x2160"
window=0
while getopts "n:r:s:w" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    r) recording=$(realpath "$OPTARG") ;;
    s) sizes=$OPTARG ;;
    w) window=1 ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
bench_games "$@"
work=$(mktemp -d /tmp/size-sweep.XXXXXX)
clk_tck=$(getconf CLK_TCK)
# shellcheck source=tests/support/own_xvfb.bash
source "$root/tests/support/own_xvfb.bash"
# shellcheck source=tests/support/wait_for.bash
source "$root/tests/support/wait_for.bash"

manager_running() {
    DISPLAY=$OWN_XVFB_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Every window maximised from the moment it is mapped, so every frame is drawn at that size.
cat >"$work/openbox.xml" <<'EOF'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications><application class="*"><maximized>yes</maximized></application></applications>
</openbox_config>
EOF

# One playback: "game-ms x-ms sum-ms median-ms p99-ms" or a line saying why not.
measure() {
    local size=$1 game=$2 out=$3 line code wm="" x0 x1
    own_xvfb_start -screen 0 "${size}x24" || { echo "failed: no X server" >"$out"; return; }
    local xvfb=$OWN_XVFB_PID
    local args=()
    if [ "$window" = 1 ]; then
        DISPLAY=$OWN_XVFB_DISPLAY openbox --config-file "$work/openbox.xml" >/dev/null 2>&1 &
        wm=$!
        wait_for 30 manager_running
        args=(--window)
    fi
    x0=$(cpu_ticks "$xvfb")
    # shellcheck disable=SC2086 # the game's arguments are words of their own
    line=$(DISPLAY=$OWN_XVFB_DISPLAY SKIMFLARE_SWAP_LOG=$out.swaps SDL_AUDIODRIVER=dummy \
        $game "${args[@]}" --timedemo "$recording" 2>"$out.err")
    code=$?
    x1=$(cpu_ticks "$xvfb")
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    if [ "$code" != 0 ] || ! grep -q "^timedemo:" <<<"$line"; then
        echo "failed (exit $code): $(head -n 1 "$out.err")" >"$out"
        return
    fi
    local frames cpu
    # The drawn frames: "N frames played, D drawn in", or from older builds "N frames (D drawn)".
    frames=$(sed -E 's/^timedemo: [0-9]+ frames( played, | \()([0-9]+) drawn.*/\2/' <<<"$line")
    cpu=$(sed -E 's/.* ([0-9.]+) CPU s a frame.*/\1/' <<<"$line")
    awk 'NR > 1 { print ($1 - last) / 1000 } { last = $1 }' "$out.swaps" | sort -g |
        awk -v f="$frames" -v c="$cpu" -v x0="$x0" -v x1="$x1" -v hz="$clk_tck" \
            '{ v[NR] = $1 } END {
                game = c * 1000; x = (x1 - x0) / hz * 1000 / f
                p99 = int(NR * 0.99 + 0.5); if (p99 < 1) p99 = 1
                printf "%.2f %.2f %.2f %.1f %.1f\n", game, x, game + x, v[int((NR + 1) / 2)], v[p99] }' \
            >"$out"
}

echo "size sweep: ${#games[@]} game(s), $runs runs of $recording, $([ "$window" = 1 ] &&
    echo "maximised windows" || echo "full screen")"
for i in "${!games[@]}"; do echo "  game $i: ${games[$i]}"; done
echo "  columns: game-ms x-ms sum-ms (CPU a frame) median-ms p99-ms (frame interval)"
for run in $(seq 1 "$runs"); do
    for size in $sizes; do
        for i in "${!games[@]}"; do
            result=$work/result.$size.$i
            measure "$size" "${games[$i]}" "$result.$run"
            echo "run $run $size game $i: $(cat "$result.$run")"
            grep -qv failed "$result.$run" && cat "$result.$run" >>"$result.all"
        done
    done
done

names=(game-ms x-ms sum-ms median-ms p99-ms)
echo "min / median / max over $runs runs"
for size in $sizes; do
    for i in "${!games[@]}"; do
        all=$work/result.$size.$i.all
        printf "%-10s game %d:" "$size" "$i"
        [ -s "$all" ] || { echo " no run finished"; continue; }
        bench_columns "$all" "${names[@]}" | while read -r name low mid high; do
            printf "  %s %s/%s/%s" "$name" "$low" "$mid" "$high"
        done
        echo
    done
done
rm -rf "$work"
