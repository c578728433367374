# Without any display the game does not play on unseen: it ends at once with exit code 0
# (a video driver that shows nothing is taken only when SDL_VIDEODRIVER names it).
source "$(dirname "$0")/support.bash"

env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$E2E_GAME" 2>"$E2E_OUT/no-display.txt" &
E2E_GAME_PID=$!
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "without a display: exit code $E2E_EXIT_CODE, expected 0 at once"
echo PASS
