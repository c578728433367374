# Recordings that cannot be played, on the real binary: each is refused before a window opens
# with one line on standard error that names the file and says what is wrong, and exit code 2,
# never a hang. A recording cut short plays to its last whole frame first; one that lost only
# its end mark (the game was killed while recording) plays as a whole one does.
source "$(dirname "$0")/support.bash"
# Under LeakSanitizer the suppressions it used would follow the game's one line.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

good=$(cd "$(dirname "$0")/../recordings" && pwd)/stall.skr
expected=$(cat "${good%.skr}.expected")
work=$E2E_OUT/replay-files
rm -rf "$work"
mkdir -p "$work"
size=$(stat -c %s "$good")

# A copy of the good recording with one byte at offset $2 replaced by the hex byte $3.
patched() {
    cp "$good" "$work/$1.skr"
    printf "\\x$3" | dd of="$work/$1.skr" bs=1 seek="$2" conv=notrunc status=none
}

: >"$work/empty.skr"
head -c 4096 /dev/urandom >"$work/random.skr"
printf 'Skimflare match\n' >"$work/text.skr"
patched wrong-magic 1 58
patched newer 8 03
# The media digest follows the magic, the version, the header's length and the game version.
version_length=$(od -An -tu1 -j11 -N1 "$good" | tr -d ' ')
patched other-media $((12 + version_length)) "$(od -An -tx1 -j$((12 + version_length)) -N1 "$good" |
    tr -d ' ' | tr '0-9a-f' '1-9a-f0')"
head -c 10 "$good" >"$work/absurd-header.skr"
printf '\xff\xff\xff\xff\x0f' >>"$work/absurd-header.skr"
head -c 10 "$good" >"$work/endless-header.skr"
printf '\x80\x80\x80\x80\x80\x01' >>"$work/endless-header.skr"
header_end=$((11 + $(od -An -tu1 -j10 -N1 "$good" | tr -d ' ')))
head -c "$header_end" "$good" >"$work/absurd-frame.skr"
printf '\xff\xff\xff\x7f' >>"$work/absurd-frame.skr"
head -c "$header_end" "$good" >"$work/unknown-event.skr"
printf '\x02\x1e\xee' >>"$work/unknown-event.skr"
mkfifo "$work/fifo.skr"
mkdir "$work/folder.skr"
# A device, reached through a link so that nothing here can touch the device itself.
ln -s /dev/null "$work/device.skr"

# Plays $1 with $2; fails unless the exit code is 2, nothing reaches standard output and
# standard error is one line naming the file and containing $3.
expect_refused() {
    local file=$1 mode=$2 phrase=$3 code
    timeout 20 "$E2E_GAME" "$mode" "$file" >"$work/out" 2>"$work/err"
    code=$?
    echo "$mode $(basename "$file"): exit $code: $(cat "$work/err")"
    [ "$code" = 2 ] || e2e_fail "$file: exit code $code, expected 2"
    [ ! -s "$work/out" ] || e2e_fail "$file: printed on standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" = 1 ] || e2e_fail "$file: not one line: $(cat "$work/err")"
    grep -qF "$file" "$work/err" || e2e_fail "$file: the error does not name the file"
    grep -qF "$phrase" "$work/err" || e2e_fail "$file: the error does not say '$phrase'"
}

for mode in --replay --timedemo; do
    expect_refused "$work/missing.skr" $mode "cannot be opened: No such file or directory"
    expect_refused "$work/empty.skr" $mode "is empty"
    expect_refused "$work/random.skr" $mode "is not a recording"
done
expect_refused "$work/text.skr" --replay "is not a recording"
expect_refused "$work/wrong-magic.skr" --replay "is not a recording"
expect_refused "$work/newer.skr" --replay "was made by a newer game (format version 3; this game reads up to 2)"
expect_refused "$work/other-media.skr" --replay "was recorded with other media"
expect_refused "$work/absurd-header.skr" --replay "has a header of 4294967295 bytes"
expect_refused "$work/endless-header.skr" --replay "has a header whose length never ends"
expect_refused "$work/absurd-frame.skr" --replay "a length of 268435455 bytes"
expect_refused "$work/unknown-event.skr" --timedemo "unknown kind 238"
expect_refused "$work/fifo.skr" --replay "is not a regular file"
expect_refused "$work/folder.skr" --replay "is not a regular file"
expect_refused "$work/no/such/folder/new.skr" --record "cannot be written"
expect_refused "$work/device.skr" --record "cannot be written"
expect_refused "$work/fifo.skr" --record "cannot be written"
[ -c /dev/null ] || e2e_fail "/dev/null is no longer a device"

# The command line: a recording option without its file, or two of them.
for line in "--replay" "--timedemo --window" "--record $work/x.skr --replay $good"; do
    # shellcheck disable=SC2086 # the words of the line
    "$E2E_GAME" $line >"$work/out" 2>"$work/err"
    code=$?
    echo "$line: exit $code: $(cat "$work/err")"
    [ "$code" = 2 ] || e2e_fail "'$line': exit code $code, expected 2"
    [ "$(wc -l <"$work/err")" = 1 ] || e2e_fail "'$line': the hint is not one line"
    grep -qE "needs a file name|give one" "$work/err" || e2e_fail "'$line': the hint says no why"
    [ ! -e "$work/x.skr" ] || e2e_fail "'$line' made a recording"
done

# No display: a playback that cannot show anything says so (exit 1); a recording keeps no
# file of a game that never started.
out=$(DISPLAY= "$E2E_GAME" --replay "$good" 2>"$work/err")
code=$?
echo "no display: exit $code: $(cat "$work/err")"
[ "$code" = 1 ] && [ -z "$out" ] && grep -q "no window could be opened" "$work/err" ||
    e2e_fail "--replay without a display: exit code $code, '$out', $(cat "$work/err")"
DISPLAY= "$E2E_GAME" --record "$work/x.skr" || e2e_fail "--record without a display: exit code $?"
[ ! -e "$work/x.skr" ] || e2e_fail "--record without a display left a file"
# Nor does it touch a file the player already had there, without a display or with one that
# has no server.
for display in "" ":65099"; do
    cp "$good" "$work/kept.skr"
    DISPLAY=$display "$E2E_GAME" --record "$work/kept.skr" 2>"$work/err" ||
        e2e_fail "--record with DISPLAY='$display': exit code $?"
    cmp -s "$good" "$work/kept.skr" ||
        e2e_fail "--record with DISPLAY='$display' did not leave the player's file as it was"
    [ ! -e "$work/kept.skr.part" ] || e2e_fail "--record with DISPLAY='$display' left its part file"
done

e2e_start_x
# Without its end mark, as a killed game leaves it: every frame plays, to the same state.
head -c $((size - 13)) "$good" >"$work/killed.skr"
out=$(SDL_AUDIODRIVER=dummy timeout 60 "$E2E_GAME" --timedemo "$work/killed.skr" 2>"$work/err")
code=$?
echo "killed.skr: exit $code: $out $(cat "$work/err")"
[ "$code" = 0 ] || e2e_fail "a recording without its end mark: exit code $code"
got=$(sed -E 's/^timedemo: ([0-9]+) frames .*, (RED .*)$/\1 frames, \2/' <<<"$out")
[ "$got" = "$expected" ] || e2e_fail "without its end mark it ended with '$got', not '$expected'"

# A game killed while it records leaves every frame it wrote, and they play.
e2e_start_game --record "$work/killed-live.skr"
sleep 1
kill -9 "$E2E_GAME_PID"
wait "$E2E_GAME_PID" 2>/dev/null
E2E_GAME_PID=""
out=$(SDL_AUDIODRIVER=dummy timeout 60 "$E2E_GAME" --timedemo "$work/killed-live.skr" 2>"$work/err")
code=$?
echo "killed while recording: exit $code: $out"
[ "$code" = 0 ] || e2e_fail "a recording killed with its game: exit code $code, $(cat "$work/err")"
[[ $out =~ ^timedemo:\ [1-9][0-9]*\ frames ]] || e2e_fail "the killed recording played no frames"

# A short recording made over a longer file keeps nothing of the old one after its end mark.
cp "$good" "$work/over.skr"
e2e_start_game --record "$work/over.skr"
xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "recording over a longer file: exit code $E2E_EXIT_CODE"
over=$(stat -c %s "$work/over.skr")
out=$(SDL_AUDIODRIVER=dummy timeout 60 "$E2E_GAME" --timedemo "$work/over.skr" 2>"$work/err")
code=$?
echo "recorded over a longer file: $over bytes (it had $size): exit $code: $out $(cat "$work/err")"
[ "$code" = 0 ] || e2e_fail "the recording made over a longer file: exit code $code"
[ "$over" -lt "$size" ] || e2e_fail "the short recording is $over bytes, the old file was $size"

# Two games recording to one path: the second is refused at once and records nothing; the
# first one's recording plays.
rm -f "$work/shared.skr"
e2e_start_game --record "$work/shared.skr"
wait_for 30 test -s "$work/shared.skr"
[ -s "$work/shared.skr" ] || e2e_fail "the first game's recording did not appear"
timeout 20 "$E2E_GAME" --record "$work/shared.skr" >"$work/out" 2>"$work/err"
code=$?
echo "a second game recording to the same path: exit $code: $(cat "$work/err")"
[ "$code" = 2 ] || e2e_fail "the second game recording to one path: exit code $code, expected 2"
[ "$(cat "$work/err")" = "skimflare: $work/shared.skr: is being recorded by another game" ] ||
    e2e_fail "the second game was not told the file is in use: $(cat "$work/err")"
xdotool key q
e2e_wait_exit 20
E2E_GAME_PID=""
out=$(SDL_AUDIODRIVER=dummy timeout 60 "$E2E_GAME" --timedemo "$work/shared.skr" 2>"$work/err")
code=$?
echo "the first game's recording: exit $code: $out $(cat "$work/err")"
[ "$code" = 0 ] || e2e_fail "the first game's recording does not play: $(cat "$work/err")"

# Cut inside a frame: at most one of any three offsets in a row is a frame's end.
cut_checked=""
for cut in 600 601 602; do
    head -c $cut "$good" >"$work/cut.skr"
    out=$(SDL_AUDIODRIVER=dummy timeout 60 "$E2E_GAME" --replay "$work/cut.skr" 2>"$work/err")
    code=$?
    grep -q "cut short inside frame" "$work/err" || continue
    echo "cut at $cut: exit $code: $out / $(cat "$work/err")"
    [ "$code" = 2 ] || e2e_fail "a recording cut inside a frame: exit code $code, expected 2"
    whole=$(sed -E 's/.*it holds ([0-9]+) whole frames.*/\1/' "$work/err")
    [[ $out == "replay: $whole frames, RED "* ]] ||
        e2e_fail "the cut recording did not play its $whole whole frames: '$out'"
    [ "$(wc -l <"$work/err")" = 1 ] || e2e_fail "the cut recording's error is not one line"
    cut_checked=yes
    break
done
[ -n "$cut_checked" ] || e2e_fail "no cut inside a frame was found"
echo PASS
