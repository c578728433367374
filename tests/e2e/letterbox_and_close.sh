# On a wide screen the 640 x 480 picture is scaled to fit with its aspect kept (bars at the
# sides, nothing cropped); asking the game to close (the window-close path) ends it with 0. On
# a tall screen as wide as the picture the window still covers the whole display, with bars
# above and below.
source "$(dirname "$0")/support.bash"

e2e_start_x 1280x720x24
e2e_start_game
shot=$(e2e_screenshot letterbox)
left=$(e2e_pixel "$shot" 40 360)
right=$(e2e_pixel "$shot" 1240 360)
inside_left=$(e2e_pixel "$shot" 170 360)
inside_right=$(e2e_pixel "$shot" 1110 360)
echo "bars $left $right, picture edges $inside_left $inside_right"
[ "$left" = "0,0,0" ] && [ "$right" = "0,0,0" ] || e2e_fail "no black bars beside the picture"
[ "$inside_left" != "0,0,0" ] && [ "$inside_right" != "0,0,0" ] || e2e_fail "the picture does not reach its scaled edges"
top=$(e2e_pixel "$shot" 640 2)
bottom=$(e2e_pixel "$shot" 640 717)
[ "$top" != "0,0,0" ] && [ "$bottom" != "0,0,0" ] || e2e_fail "the picture is cropped or not scaled to the full height"

# SDL turns SIGTERM into a quit request, which reaches the game as a window close.
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "closing the window gave exit code $E2E_EXIT_CODE"
e2e_cleanup
E2E_XVFB_PID=""

# Only the height differs from the 640 x 480 window the game opens with.
e2e_start_x 640x960x24
e2e_start_game
e2e_wait_for_size 640x960 || e2e_fail "full screen does not cover the 640 x 960 display"
e2e_expect_letterboxed_picture tall
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q on the tall display: exit code $E2E_EXIT_CODE"
echo PASS
