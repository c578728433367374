# Everything the game plays goes to one audio device: with SDL's disk driver that is a file we
# can listen to. Two runs: one with the speech turned off (an empty voice-data folder), which
# must play the tune from the first seconds, and the normal one, which must add the spoken
# welcome on top of it while the welcome lasts (about 3 s from the start) and nothing after.
source "$(dirname "$0")/support.bash"

no_voice_data="$E2E_OUT/no-voice-data"
mkdir -p "$no_voice_data"
tune="$E2E_OUT/game-audio-without-speech.f32"
game="$E2E_OUT/game-audio.f32"
rm -f "$tune" "$game"
e2e_start_x

play_and_quit() {
    sleep 7
    xdotool key q
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
    [ -s "$1" ] || e2e_fail "nothing reached the audio device"
}

ESPEAK_DATA_PATH="$no_voice_data" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tune" e2e_start_game
play_and_quit "$tune"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$game" e2e_start_game
play_and_quit "$game"

# RMS amplitude of a recording from $2 s for $3 s.
rms() {
    sox -t f32 -r 44100 -c 2 "$1" -n trim "$2" "$3" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}
stats=$(sox -t f32 -r 44100 -c 2 "$tune" -n stat 2>&1)
length=$(echo "$stats" | awk '/Length \(seconds\)/ {print $3}')
tune_rms=$(echo "$stats" | awk '/RMS +amplitude/ {print $3}')
echo "without speech: $length s, RMS $tune_rms"
awk -v l="$length" 'BEGIN { exit !(l > 6.0) }' || e2e_fail "only $length s were played"
awk -v r="$tune_rms" 'BEGIN { exit !(r > 0.005) }' || e2e_fail "the tune is silent (RMS $tune_rms)"

# The welcome and the tune are unrelated, so their energies add: what the game run has beyond
# the tune alone is the speech.
tune_early=$(rms "$tune" 0 4)
game_early=$(rms "$game" 0 4)
tune_late=$(rms "$tune" 4.5 2)
game_late=$(rms "$game" 4.5 2)
read -r welcome after < <(awk -v te="$tune_early" -v ge="$game_early" -v tl="$tune_late" \
    -v gl="$game_late" 'function extra(g, t) { d = g * g - t * t; return sqrt(d < 0 ? -d : d) }
    BEGIN { printf "%.4f %.4f\n", extra(ge, te), extra(gl, tl) }')
echo "first 4 s: RMS $game_early with speech, $tune_early without: the welcome adds $welcome"
echo "4.5 to 6.5 s: RMS $game_late with speech, $tune_late without: a difference of $after"
awk -v w="$welcome" 'BEGIN { exit !(w > 0.04) }' || e2e_fail "the welcome is not heard ($welcome)"
awk -v w="$welcome" -v a="$after" 'BEGIN { exit !(a < w / 2) }' ||
    e2e_fail "the extra sound is not the welcome: $after after it, $welcome while it is spoken"
echo PASS
