# Alt + "/" opens the About box while the game runs; Return closes it and the game goes on:
# the box gives the focus back to the game (there is no window manager here to do it), so the
# match plays on at once.
source "$(dirname "$0")/support.bash"

swaps=$E2E_OUT/about-swaps.log
rm -f "$swaps"
e2e_start_x
SKIMFLARE_SWAP_LOG=$swaps e2e_start_game
xdotool mousemove 320 300
sleep 4 # the glide to kick-off
e2e_hold_key space
xdotool mousemove 560 60 # steering: every frame of play shows a new view
xdotool key alt+slash
box=$(e2e_wait_for_window About 60) || e2e_fail "Alt+/ did not open the About box"
e2e_screenshot about >/dev/null
e2e_close_box "$box" || e2e_fail "Return did not close the About box"
e2e_wait_for_window About 1 >/dev/null && e2e_fail "the About box came back"
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended with the About box"
sleep 0.5 # past the 0.2 s in which SDL waits to see whether a lost focus comes back
shown=$(e2e_frames_shown_during "$swaps" 1)
echo "frames shown in the second after the box: $shown"
[ "$shown" -gt 2 ] || e2e_fail "the match did not go on after the box ($shown frames)"
game=$(e2e_wait_for_window SKIMFLARE 10)
xdotool windowfocus "$game" key q 2>/dev/null || xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after the About box"
echo PASS
