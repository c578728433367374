# Started with standard input, output and error closed (as a launcher or a cron job may leave
# them), with ALSA as the sound driver, which writes its complaints to standard error: the
# three descriptors lead to /dev/null, not into the X connection the game opens next, so the
# picture is drawn and Q ends the game with exit code 0.
source "$(dirname "$0")/support.bash"

e2e_start_x
SDL_AUDIODRIVER=alsa "$E2E_GAME" --window 0<&- 1>&- 2>&- &
E2E_GAME_PID=$!
e2e_wait_for_picture || e2e_fail "no frame was drawn with the standard streams closed"
for fd in 0 1 2; do
    target=$(readlink "/proc/$E2E_GAME_PID/fd/$fd")
    echo "descriptor $fd: $target"
    [ "$target" = /dev/null ] || e2e_fail "descriptor $fd leads to $target, not /dev/null"
done
xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q gave exit code $E2E_EXIT_CODE"
echo PASS
