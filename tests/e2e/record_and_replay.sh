# A match recorded from the real game and played back: the playback shows the very picture the
# player saw (a screenshot while the player had paused, in both runs), the mouse and keys do
# nothing in it but P (which holds the playback) and Q (which ends it), it plays sound, and it
# ends with the line --timedemo gives for the same file. --timedemo plays without sound.
source "$(dirname "$0")/support.bash"

recording=$E2E_OUT/played.skr
rm -f "$recording" "$E2E_OUT/replay.f32" "$E2E_OUT/timedemo.f32"
e2e_start_x
xdotool mousemove 320 300 # throttle 0.25: the craft stands still
# Seconds since the game showed its first frame.
since_start() { awk -v t0="$started" -v t="$EPOCHREALTIME" 'BEGIN { printf "%.3f", t - t0 }'; }
sleep_until() { sleep "$(awk -v at="$1" -v now="$(since_start)" 'BEGIN { d = at - now; print (d > 0 ? d : 0) }')"; }

e2e_start_game --record "$recording"
started=$EPOCHREALTIME
sleep 3 # the glide to kick-off takes about 2.3 s
e2e_hold_key space
xdotool mousemove 560 120 # turning right, driving ahead
sleep 1.5
e2e_hold_key p 0.1
sleep 1
shot_at=$(since_start)
recorded=$(e2e_screenshot recorded-paused)
sleep 1
e2e_hold_key p 0.1
sleep 1
xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "recording: exit code $E2E_EXIT_CODE"

# A state digest in every 16th frame and in no other: a playback that leaves the recording
# is stopped within 15 frames.
events=$("$(dirname "$E2E_GAME")/skimflare-inspect" --events "$recording") ||
    e2e_fail "the inspector refused the recording: $events"
grep -qx 'digestInterval: 16' <<<"$events" || e2e_fail "the header does not say every 16 frames"
digests=$(awk '/^frame: / { has = / state=/; if (has != ($2 % 16 == 0)) { print "frame " $2 " " (has ? "has" : "lacks") " a digest"; exit 1 } n += has } END { print n }' <<<"$events") ||
    e2e_fail "$digests"
echo "state digests in the recording: $digests"
[ "$digests" -ge 4 ] || e2e_fail "only $digests state digests in the recording"

summary() { sed -E 's/^(replay|timedemo): ([0-9]+) frames .*(RED .*)$/\2 frames, \3/; s/^replay: //' <<<"$1"; }

timed=$(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_OUT/timedemo.f32" "$E2E_GAME" --timedemo "$recording") ||
    e2e_fail "--timedemo: exit code $?"
echo "$timed"
[ ! -e "$E2E_OUT/timedemo.f32" ] || e2e_fail "--timedemo opened the audio device"

# The same moments at the same times, with the player pressing keys and moving the mouse.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_OUT/replay.f32" \
    e2e_start_game --replay "$recording" >"$E2E_OUT/replay.out"
started=$EPOCHREALTIME
xdotool mousemove 0 0
sleep 1
e2e_hold_key space
xdotool mousemove 600 400
sleep 1.7
e2e_hold_key Up
xdotool click 1
# The recorded pause lasted two seconds: around the moment of the recorded screenshot, one of
# the replay's must be the same picture.
sleep_until "$(awk -v t="$shot_at" 'BEGIN { print t - 1 }')"
# Shots for as long as the pause lasts, no longer: a later one would show play going on.
best=""
replay_shows_recorded_picture() {
    local replayed differing
    replayed=$(e2e_screenshot replayed-paused)
    differing=$(e2e_pixels_differing "$recorded" "$replayed")
    [ -z "$best" ] || [ "$differing" -lt "$best" ] && best=$differing
    [ "$differing" = 0 ]
}
wait_for 2.4 replay_shows_recorded_picture
e2e_wait_exit 60
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "--replay: exit code $E2E_EXIT_CODE"
line=$(cat "$E2E_OUT/replay.out")
echo "$line"
[[ $line =~ ^replay:\ [0-9]+\ frames,\ RED\ [0-9]+\ BLUE\ [0-9]+,\ state\ [0-9a-f]{16}$ ]] ||
    e2e_fail "the replay printed '$line'"
[ "$(summary "$line")" = "$(summary "$timed")" ] || e2e_fail "--replay and --timedemo differ"
echo "pixels differing between the recorded pause and the replay's nearest picture: $best"
[ "$best" = 0 ] || e2e_fail "the replay never showed the recorded picture ($best pixels differ)"
rms=$(sox -t f32 -r 44100 -c 2 "$E2E_OUT/replay.f32" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
echo "replay sound: RMS $rms"
awk -v r="$rms" 'BEGIN { exit !(r > 0.005) }' || e2e_fail "the replay is silent (RMS $rms)"

# P holds the playback while the recorded craft was turning; Q ends it early, still with its
# line.
e2e_start_game --replay "$recording" >"$E2E_OUT/replay-quit.out"
sleep 3.6
e2e_hold_key p 0.1
held_a=$(e2e_screenshot replay-held-a)
sleep 0.8
held_b=$(e2e_screenshot replay-held-b)
e2e_hold_key p 0.1
sleep 0.8
moved=$(e2e_screenshot replay-moved)
xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q in a replay: exit code $E2E_EXIT_CODE"
held=$(e2e_pixels_differing "$held_a" "$held_b" 640x440+0+0)
turned=$(e2e_pixels_differing "$held_b" "$moved" 640x440+0+0)
echo "held by P: $held pixels changed; after P again: $turned"
[ "$held" -lt 50 ] || e2e_fail "P did not hold the playback"
[ "$turned" -gt 2000 ] || e2e_fail "the playback did not go on after P"
early=$(cat "$E2E_OUT/replay-quit.out")
echo "$early"
frames_all=${line#replay: }
frames_all=${frames_all%% *}
frames_early=${early#replay: }
frames_early=${frames_early%% *}
[ "$frames_early" -lt "$frames_all" ] || e2e_fail "Q did not end the replay early ($early)"
echo PASS
