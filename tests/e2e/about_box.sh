# Alt + "/" opens the About box while the game runs; Return closes it and the game goes on.
source "$(dirname "$0")/support.bash"

e2e_start_x
e2e_start_game
xdotool key alt+slash
box=$(e2e_wait_for_window About 50) || e2e_fail "Alt+/ did not open the About box"
e2e_screenshot about >/dev/null
e2e_close_box "$box" || e2e_fail "Return did not close the About box"
e2e_wait_for_window About 1 >/dev/null && e2e_fail "the About box came back"
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended with the About box"
game=$(e2e_wait_for_window SKIMFLARE 10)
xdotool windowfocus "$game" key q 2>/dev/null || xdotool key q
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after the About box"
echo PASS
