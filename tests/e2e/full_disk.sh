# Recording onto a disk that fills up: the game says so once, with the system's reason, and
# plays on; the file ends at its last whole frame (with its end mark where that still fits) and
# plays to the end without a complaint. The disk is a small tmpfs of the test's own; where
# none can be mounted the test is skipped.
source "$(dirname "$0")/support.bash"

disk=$E2E_OUT/full-disk
mkdir -p "$disk"
if ! mount -t tmpfs -o size=4k tmpfs "$disk" 2>/dev/null; then
    echo "SKIP: cannot mount a tmpfs here"
    exit 77
fi
unmount_disk() {
    e2e_cleanup
    umount "$disk"
}
trap unmount_disk EXIT

recording=$disk/match.skr
e2e_start_x
e2e_start_game --record "$recording" 2>"$E2E_OUT/full-disk.err"
# Steering and throttle changes make every frame a few bytes longer, so 4 KB fill in seconds.
moves=0
# Moves the mouse on, unless the game has said the recording stopped.
moved_until_stopped() {
    grep -q "recording stopped" "$E2E_OUT/full-disk.err" && return 0
    moves=$((moves + 1))
    xdotool mousemove $((100 + (moves * 37) % 440)) $((100 + (moves * 53) % 280))
    return 1
}
wait_for 120 moved_until_stopped
message=$(cat "$E2E_OUT/full-disk.err")
echo "the game said: $message"
[[ $message == "skimflare: $recording: recording stopped after frame "*": the file could not be written: No space left on device" ]] ||
    e2e_fail "the full disk was not reported with its reason: '$message'"
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game did not play on after the disk filled"
xdotool key q
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the game's exit code was $E2E_EXIT_CODE"
frames=$(sed -E 's/.*recording stopped after frame ([0-9]+):.*/\1/' <<<"$message")
out=$(SDL_AUDIODRIVER=dummy timeout 60 "$E2E_GAME" --timedemo "$recording" 2>"$E2E_OUT/full-disk.err")
code=$?
echo "played back: exit $code: $out $(cat "$E2E_OUT/full-disk.err")"
[ "$code" = 0 ] || e2e_fail "the recording off the full disk: exit code $code, $(cat "$E2E_OUT/full-disk.err")"
[[ $out == "timedemo: $frames frames played,"* ]] || e2e_fail "it did not play its $frames whole frames: '$out'"
echo PASS
