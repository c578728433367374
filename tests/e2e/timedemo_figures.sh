# --timedemo gives its figures over the frames it drew: a recording with focus losses (frames
# the match ran but did not draw) prints frames played and drawn, the drawn frames' seconds and
# frames per second, their median, 99th percentile and longest time, the renderer, the
# drawable's size and the build; --frame-times FILE gets each drawn frame's time, and they add
# up to the seconds printed.
source "$(dirname "$0")/support.bash"

recording=$(cd "$(dirname "$0")/../recordings" && pwd)/focus.skr
expected=$(cat "${recording%.skr}.expected")
work=$E2E_OUT/timedemo-figures
rm -rf "$work"
mkdir -p "$work"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$(dirname "$E2E_GAME")/CMakeCache.txt")
sanitizers=$(sed -n 's/^SKIMFLARE_SANITIZE:[A-Z]*=//p' "$(dirname "$E2E_GAME")/CMakeCache.txt")
[ -z "$sanitizers" ] || build_type="$build_type+$sanitizers"

e2e_start_x
out=$(SDL_AUDIODRIVER=dummy timeout 120 "$E2E_GAME" --timedemo "$recording" \
    --frame-times "$work/times.txt" 2>"$work/err")
code=$?
echo "exit $code: $out $(cat "$work/err")"
[ "$code" = 0 ] || e2e_fail "--timedemo: exit code $code, $(cat "$work/err")"
number='([0-9]+(\.[0-9]+)?)'
pattern="^timedemo: ([0-9]+) frames played, ([0-9]+) drawn in $number s, $number fps, frame time median $number ms, 99th percentile $number ms, max $number ms, $number CPU s a frame, renderer (.+), ([0-9]+) x ([0-9]+), (.+) build, (RED .*)$"
[[ $out =~ $pattern ]] || e2e_fail "the line does not give the figures: '$out'"
frames=${BASH_REMATCH[1]} drawn=${BASH_REMATCH[2]} seconds=${BASH_REMATCH[3]}
fps=${BASH_REMATCH[5]} median=${BASH_REMATCH[7]} p99=${BASH_REMATCH[9]} max=${BASH_REMATCH[11]}
renderer=${BASH_REMATCH[15]} width=${BASH_REMATCH[16]} height=${BASH_REMATCH[17]}
build=${BASH_REMATCH[18]} rest=${BASH_REMATCH[19]}
[ "$frames frames, $rest" = "$expected" ] || e2e_fail "it played '$frames frames, $rest', not '$expected'"
[ "$drawn" -gt 0 ] && [ "$drawn" -lt "$frames" ] ||
    e2e_fail "$drawn of $frames frames drawn: the focus losses were drawn or nothing was"
# The frames per second are the drawn frames' (the seconds are printed to the millisecond).
awk -v n="$drawn" -v s="$seconds" -v f="$fps" 'BEGIN {
    low = n / (s + 0.0005); high = n / (s - 0.0005); exit !(f >= low - 0.05 && f <= high + 0.05) }' ||
    e2e_fail "$fps fps is not $drawn drawn frames in $seconds s"
awk -v a="$median" -v b="$p99" -v c="$max" 'BEGIN { exit !(a > 0 && a <= b && b <= c) }' ||
    e2e_fail "median $median, 99th percentile $p99, max $max are out of order"
[ "$renderer" != unknown ] || e2e_fail "no renderer named"
[ "$width x $height" = "640 x 480" ] || e2e_fail "the drawable is said to be $width x $height"
[ "$build" = "$build_type" ] || e2e_fail "the build is said to be '$build', not '$build_type'"

# One line a drawn frame after the header: the frame's number among those played, increasing,
# and its time, adding up to the seconds printed.
[ "$(head -n 1 "$work/times.txt")" = "# frame milliseconds" ] || e2e_fail "no header line"
[ "$(($(wc -l <"$work/times.txt") - 1))" = "$drawn" ] ||
    e2e_fail "$(($(wc -l <"$work/times.txt") - 1)) frame times for $drawn drawn frames"
awk -v frames="$frames" -v seconds="$seconds" 'NR > 1 {
        if ($1 <= last || $1 > frames || $2 <= 0) bad = 1
        last = $1; total += $2 }
    END { exit !(!bad && total / 1000 > seconds - 0.002 && total / 1000 < seconds + 0.002) }' \
    "$work/times.txt" || e2e_fail "the frame times do not add up to $seconds s in frame order"

# The option goes with --timedemo only.
"$E2E_GAME" --replay "$recording" --frame-times "$work/other.txt" >"$work/out" 2>"$work/err"
code=$?
echo "--frame-times with --replay: exit $code: $(cat "$work/err")"
[ "$code" = 2 ] && grep -q "'--frame-times' goes with --timedemo" "$work/err" ||
    e2e_fail "--frame-times with --replay was not refused"
[ ! -e "$work/other.txt" ] || e2e_fail "a refused line wrote frame times"
echo PASS
