#!/usr/bin/env bash
# Frame cost of the game against a bare GL program (the floor), side by side on one X server.
#
#   bench/frame_cost.sh [-n RUNS] [-w WAIT_S] [-p PLAY_S] [-s WxH] GAME [GAME ...]
#
# A GAME is the game's executable, with any arguments after it in the same word
# ('build/skimflare --sharp'). Each run starts, for every GAME given, a fresh Xvfb with two
# screens, the game's WxH (default 640x480) and the floor's 640x480, on a display number the
# server picks itself: the floor program (skimflare-frame-floor, beside the first GAME unless
# FLOOR is set; it runs llvmpipe as the game does) on screen 1, then, once it shows its first
# frame, the game on screen 0. All GAMEs of a run start at the same moment, each on its own
# server (one server has one pointer and one keyboard focus), so an old and a new build can be
# compared in the same run on the same machine load. In every run the game waits at kick-off for WAIT_S
# seconds, then space starts play and a scripted mouse path drives and turns the craft for
# PLAY_S seconds. Per run and game it prints:
#   cpu%       share of one core while waiting and while playing, game and floor, and the ratio
#   frame ms   median, p95 and p99 of the intervals between the game's buffer swaps in play
#   first ms   from exec to the first presented frame, game and floor
#   rss MB     peak resident memory, game and floor
# then min / median / max of each figure over the runs. The swap times come from the game's
# own log (SKIMFLARE_SWAP_LOG), which is off unless that variable names a file.
# It is a benchmark, not a test: it prints figures and judges nothing. Needs Xvfb, xdotool.
set -u
# shellcheck source=bench/runs_summary.bash
source "$(dirname "$0")/runs_summary.bash"
usage() { sed -n '2,4p' "$0" >&2; exit 2; }

runs=5
wait_s=8
play_s=10
screen=640x480
while getopts "n:w:p:s:" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    w) wait_s=$OPTARG ;;
    p) play_s=$OPTARG ;;
    s) screen=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
bench_games "$@"
first=${games[0]%% *}
floor=${FLOOR:-$(dirname "$first")/skimflare-frame-floor}
[ -x "$floor" ] || { echo "no floor program at $floor (build the bench targets)" >&2; exit 2; }
settle_s=5 # the glide to kick-off takes about 2.3 s
work=$(mktemp -d /tmp/frame-cost.XXXXXX)
# The game as it ships: no settings file of the machine's changes what is measured.
mkdir -p "$work/config"
export XDG_CONFIG_HOME=$work/config
clk_tck=$(getconf CLK_TCK)
source "$(dirname "$0")/../tests/support/own_xvfb.bash"

process_gone() { ! kill -0 "$1" 2>/dev/null; }

now_us() { echo "${EPOCHREALTIME/./}"; }

# CPU time (user + system, all threads) of a process in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

peak_rss_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# Percent of one core used between two samples: ticks, ticks, microseconds, microseconds.
cpu_percent() {
    awk -v t0="$1" -v t1="$2" -v w0="$3" -v w1="$4" -v hz="$clk_tck" \
        'BEGIN { printf "%.1f", (t1 - t0) / hz * 100 / ((w1 - w0) / 1e6) }'
}

# Runs a command; prints the game's and the floor's share of a core over it, then the
# command's start and end (us).
cpu_during() {
    local game=$1 floor=$2
    shift 2
    local g0 f0 w0 g1 f1 w1
    g0=$(cpu_ticks "$game") f0=$(cpu_ticks "$floor") w0=$(now_us)
    "$@"
    g1=$(cpu_ticks "$game") f1=$(cpu_ticks "$floor") w1=$(now_us)
    echo "$(cpu_percent "$g0" "$g1" "$w0" "$w1") $(cpu_percent "$f0" "$f1" "$w0" "$w1") $w0 $w1"
}

# A fresh Xvfb with the two screens; the server picks its own display number, so runs of this
# script, the tests and other work on the machine never meet on one display.
start_x() {
    own_xvfb_start -screen 0 "${screen}x24" -screen 1 640x480x24 || return 1
    xvfb_pid=$OWN_XVFB_PID
    display=$OWN_XVFB_DISPLAY
}

# Waits until a log file has a first line, at most ten seconds.
wait_first_line() {
    wait_for 10 test -s "$1"
}

# Median, p95 and p99 of the intervals (ms) between swaps that fall inside [from, to] (us).
frame_intervals() {
    awk -v from="$2" -v to="$3" '$1 >= from && $1 <= to {
            if (have) print ($1 - prev) / 1000; prev = $1; have = 1 }' "$1" | sort -n |
        awk '{ v[NR] = $1 } END {
            if (NR == 0) { print "- - -"; exit }
            m = v[int((NR + 1) / 2)]; p95 = v[int(NR * 0.95 + 0.999)]; p99 = v[int(NR * 0.99 + 0.999)]
            printf "%.1f %.1f %.1f\n", m, p95, p99 }'
}

# A point of the 640 x 480 picture on the game's screen, which may be larger ("X Y").
on_screen() {
    echo "$(($1 * ${screen%x*} / 640)) $(($2 * ${screen#*x} / 480))"
}

# Scripted play: the pointer sweeps through a path that drives forward while turning both ways.
play_mouse() {
    local end=$(($(now_us) + $1 * 1000000))
    local path=(420,180 470,140 380,120 260,140 170,180 230,120 320,100 400,160)
    local k=0 xy
    while [ "$(now_us)" -lt "$end" ]; do
        xy=${path[k % ${#path[@]}]}
        # shellcheck disable=SC2046 # two numbers
        DISPLAY="$display.0" xdotool mousemove $(on_screen "${xy%,*}" "${xy#*,}")
        k=$((k + 1))
        sleep 0.25
    done
}

# One game against the floor on a server of its own; prints one line of figures.
measure() {
    local game=$1 out=$2
    local dir="$out.d"
    mkdir -p "$dir"
    start_x || { echo "no X server" >"$out"; return; }
    (
        echo "$(now_us)" >"$dir/floor.t0"
        DISPLAY="$display.1" SKIMFLARE_SWAP_LOG="$dir/floor.log" exec "$floor"
    ) &
    local floor_pid=$!
    # The floor's window is up before the game starts: with no window manager each new window
    # takes the keyboard focus, and the game's must be the last.
    wait_first_line "$dir/floor.log"
    (
        echo "$(now_us)" >"$dir/game.t0"
        # shellcheck disable=SC2086 # the executable and its arguments
        DISPLAY="$display.0" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
            SKIMFLARE_SWAP_LOG="$dir/game.log" exec $game
    ) &
    local game_pid=$!
    wait_first_line "$dir/game.log"
    local first_game first_floor
    first_game=$(awk -v t0="$(cat "$dir/game.t0")" 'NR == 1 { printf "%.0f", ($1 - t0) / 1000 }' "$dir/game.log")
    first_floor=$(awk -v t0="$(cat "$dir/floor.t0")" 'NR == 1 { printf "%.0f", ($1 - t0) / 1000 }' "$dir/floor.log")
    # shellcheck disable=SC2046 # two numbers
    DISPLAY="$display.0" xdotool mousemove $(on_screen 320 300) # throttle 0.25: the craft stands still
    sleep "$settle_s"

    local wait_game wait_floor play_game play_floor w0 w1 figures
    figures=$(cpu_during "$game_pid" "$floor_pid" sleep "$wait_s")
    read -r wait_game wait_floor w0 w1 <<<"$figures"

    DISPLAY="$display.0" xdotool keydown space
    sleep 0.25
    DISPLAY="$display.0" xdotool keyup space
    figures=$(cpu_during "$game_pid" "$floor_pid" play_mouse "$play_s")
    read -r play_game play_floor w0 w1 <<<"$figures"
    local intervals
    intervals=$(frame_intervals "$dir/game.log" "$w0" "$w1")
    local rss_game rss_floor
    rss_game=$(awk -v k="$(peak_rss_kb $game_pid)" 'BEGIN { printf "%.0f", k / 1024 }')
    rss_floor=$(awk -v k="$(peak_rss_kb $floor_pid)" 'BEGIN { printf "%.0f", k / 1024 }')

    kill -TERM "$game_pid" "$floor_pid" 2>/dev/null
    wait_for 3 process_gone "$game_pid"
    kill -9 "$game_pid" "$floor_pid" 2>/dev/null
    wait "$game_pid" "$floor_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    awk -v wg="$wait_game" -v wf="$wait_floor" -v pg="$play_game" -v pf="$play_floor" \
        -v iv="$intervals" -v fg="$first_game" -v ff="$first_floor" -v rg="$rss_game" \
        -v rf="$rss_floor" 'BEGIN {
            printf "%s %s %.2f %s %s %.2f %s %s %s %s %s\n", wg, wf, (wf > 0 ? wg / wf : 0),
                pg, pf, (pf > 0 ? pg / pf : 0), iv, fg, ff, rg, rf }' >"$out"
}

header="wait:game floor ratio  play:game floor ratio  frame:med p95 p99  first:game floor  rss:game floor"
echo "frame cost: ${#games[@]} game(s) against $floor, $runs runs, waiting ${wait_s} s, playing ${play_s} s, the game's screen $screen"
for i in "${!games[@]}"; do echo "  game $i: ${games[$i]}"; done
echo "  columns: $header (cpu in % of one core, frame and first in ms, rss in MB)"
bench_runs "$runs" "$work"
echo "over $runs runs:"
bench_summary "$work" wait.game wait.floor wait.ratio play.game play.floor play.ratio \
    frame.med frame.p95 frame.p99 first.game first.floor rss.game rss.floor
rm -rf "$work"
