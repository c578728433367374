# A quit signal ends the game within a second whatever it waits for, also while a playback
# waits out a long recorded gap (the About box was up for 15 s while recording, so no frame was
# recorded for that long): HUP, INT and TERM each end the playback at once, with exit code 0.
source "$(dirname "$0")/support.bash"

recording=$E2E_OUT/gap.skr
rm -f "$recording"
e2e_start_x
e2e_start_game --record "$recording"
sleep 2
xdotool key alt+slash
box=$(e2e_wait_for_window About 50) || e2e_fail "Alt+/ did not open the About box"
sleep 15
e2e_close_box "$box" || e2e_fail "Return did not close the About box"
sleep 1
xdotool key --window "$(e2e_game_window)" q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "recording: exit code $E2E_EXIT_CODE"
e2e_cleanup
E2E_XVFB_PID=""

for signal in HUP INT TERM; do
    e2e_start_x
    SDL_AUDIODRIVER=dummy "$E2E_GAME" --replay "$recording" >"$E2E_OUT/replay.txt" &
    E2E_GAME_PID=$!
    e2e_wait_for_picture || e2e_fail "the playback showed no frame"
    # Well inside the gap, which begins about two seconds in.
    sleep 6
    start=$(date +%s%N)
    kill -"$signal" "$E2E_GAME_PID"
    e2e_wait_exit 20
    took=$((($(date +%s%N) - start) / 1000000))
    echo "SIG$signal in the recorded gap: exit code $E2E_EXIT_CODE after $took ms"
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "SIG$signal in the recorded gap: exit code $E2E_EXIT_CODE"
    # One second is the promise; the rest is room for a loaded machine.
    [ "$took" -lt 2500 ] || e2e_fail "SIG$signal took $took ms to end the playback"
    e2e_cleanup
    E2E_XVFB_PID=""
done
echo PASS
