# Everything the game plays goes to one audio device: with SDL's disk driver that is a file we
# can listen to. The tune (and the welcome) must be heard from the first seconds.
source "$(dirname "$0")/support.bash"

recording="$E2E_OUT/game-audio.f32"
rm -f "$recording"
e2e_start_x
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording" e2e_start_game
sleep 4
xdotool key q
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
[ -s "$recording" ] || e2e_fail "nothing reached the audio device"
stats=$(sox -t f32 -r 44100 -c 2 "$recording" -n stat 2>&1)
echo "$stats" | grep -E 'Length|RMS +amplitude|Maximum amplitude'
length=$(echo "$stats" | awk '/Length \(seconds\)/ {print $3}')
rms=$(echo "$stats" | awk '/RMS +amplitude/ {print $3}')
awk -v l="$length" 'BEGIN { exit !(l > 2.0) }' || e2e_fail "only $length s were played"
awk -v r="$rms" 'BEGIN { exit !(r > 0.005) }' || e2e_fail "the recording is silent (RMS $rms)"
echo PASS
