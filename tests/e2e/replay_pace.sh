# A playback never waits longer than a frame the match can be shown: a recording whose clock
# jumps by 2^20 ms between two frames (17 minutes; the match saw the jump as a quarter-second
# frame) plays on at once instead of standing still that long. Q ends a playback while it
# waits, also while it is held with P.
source "$(dirname "$0")/support.bash"

good=$(cd "$(dirname "$0")/../recordings" && pwd)/stall.skr
work=$E2E_OUT/replay-pace
rm -rf "$work"
mkdir -p "$work"

# The bytes of the recording, one decimal number a line.
mapfile -t bytes < <(od -An -v -tu1 "$good" | tr -s ' ' '\n' | sed '/^$/d')
# The frames start after the mark, the version and the header (a one-byte length below 128).
at=$((11 + bytes[10]))
# Frame 247 follows a stall of 1523 ms: its gate reading's difference is the two bytes F3 0B.
for _ in $(seq 1 246); do
    ((bytes[at] < 128)) || e2e_fail "a frame longer than 127 bytes at offset $at"
    at=$((at + 1 + bytes[at]))
done
length=${bytes[at]}
[ "${bytes[at + 1]} ${bytes[at + 2]}" = "243 11" ] ||
    e2e_fail "frame 247 does not start with the 1523 ms difference"
{
    head -c "$at" "$good"
    # One byte longer: 2^20 ms takes three bytes (80 80 40).
    printf "\\x$(printf %02x $((length + 1)))\\x80\\x80\\x40"
    tail -c +$((at + 4)) "$good"
} >"$work/jump.skr"

e2e_start_x
start=$EPOCHREALTIME
SDL_AUDIODRIVER=dummy timeout -k 10 120 "$E2E_GAME" --replay "$work/jump.skr" >"$work/out" 2>"$work/err"
code=$?
seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
echo "the recording with the jump: exit $code after $seconds s: $(cat "$work/out" "$work/err")"
[ "$code" != 124 ] && [ "$code" != 137 ] || e2e_fail "the playback stood still at the jump for two minutes"
# The match's own clock moved 2^20 ms further than it did when recorded, so the state digest
# after the jump differs and the playback stops at the first one after it.
[ "$code" = 3 ] && grep -q "out of step at frame 256 (the state digest" "$work/err" ||
    e2e_fail "the playback did not play on to the first state digest after the jump"

# Q and Escape end a playback while it waits between frames and while it is held with P.
for keys in "q" "p Escape"; do
    SDL_AUDIODRIVER=dummy "$E2E_GAME" --replay "$good" >"$work/out" 2>"$work/err" &
    E2E_GAME_PID=$!
    e2e_wait_for_picture || e2e_fail "the playback showed no picture"
    for key in $keys; do
        xdotool key "$key"
        sleep 0.5
    done
    e2e_wait_exit 20
    echo "$keys during the playback: exit $E2E_EXIT_CODE: $(cat "$work/out")"
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "'$keys' did not end the playback: exit code $E2E_EXIT_CODE"
    [[ $(cat "$work/out") == "replay: "*" frames, RED "* ]] || e2e_fail "'$keys': no replay line"
done
echo PASS
