# A box whose X connection dies never freezes the game. The helper that shows the box is a
# forked copy of the game; when its connection breaks it exits, and it must do so without the
# game's own clean-up (which waits for threads only the game has). Force-closing the About box
# or a start-up "ERROR" box (xkill, as a window manager's "force quit" does) hands control back
# to the game, and Q ends it; killing the X server while a box is up ends the game.
source "$(dirname "$0")/support.bash"

root=$(mktemp -d)
trap 'e2e_end_game_and_children; rm -rf "$root"' EXIT
e2e_copy_game "$root/no-ball"
rm "$root/no-ball/media/ball.a3f"

box_gone() {
    ! xwininfo -root -tree | grep -qF "\"$1\""
}

# Force-closes the box named $1 and expects Q to end the game with exit code 0 afterwards.
expect_q_after_force_close() {
    local name=$1 box
    box=$(e2e_wait_for_window "$name" 100) || e2e_fail "no $name box appeared"
    sleep 0.5
    xkill -id "$box" >/dev/null || e2e_fail "xkill could not close the $name box"
    wait_for 30 box_gone "$name"
    # The game's window gets the focus back once the box has gone.
    sleep 1
    xdotool key --window "$(e2e_game_window)" q
    e2e_wait_exit
    echo "$name box force-closed, then Q: exit code $E2E_EXIT_CODE"
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q after the $name box was force-closed: exit code $E2E_EXIT_CODE (124: frozen)"
    e2e_end_game_and_children
    E2E_XVFB_PID=""
}

e2e_start_x
e2e_start_game
xdotool key alt+slash
expect_q_after_force_close About

e2e_start_x
SDL_AUDIODRIVER=dummy "$root/no-ball/skimflare" &
E2E_GAME_PID=$!
expect_q_after_force_close ERROR

e2e_start_x
e2e_start_game
xdotool key alt+slash
e2e_wait_for_window About 100 >/dev/null || e2e_fail "Alt+/ did not open the About box"
sleep 0.5
kill -9 "$E2E_XVFB_PID"
e2e_wait_exit
echo "X server killed with the About box up: exit code $E2E_EXIT_CODE"
[ "$E2E_EXIT_CODE" != 124 ] || e2e_fail "the game was still running 10 s after its X server was killed"
[ "$E2E_EXIT_CODE" != 0 ] || e2e_fail "the game ended with exit code 0 though its display went away"
E2E_XVFB_PID=""
echo PASS
