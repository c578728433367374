# On an X server without the core fonts that SDL draws its boxes with, a box cannot be shown:
# its caption and text go to standard error instead, and the game goes on as after the box
# (the missing model's slot stays empty, the match plays, Q ends it with 0). The About box's
# text goes the same way.
source "$(dirname "$0")/support.bash"

e2e_copy_game "$E2E_OUT/no-fonts-game"
rm "$E2E_OUT/no-fonts-game/media/ball.a3f"

# Only the server's built-in font ("fixed", the one it cannot start without): none of the
# scalable fonts a box asks for.
own_xvfb_start -fp built-ins -screen 0 640x480x24 || e2e_fail "Xvfb did not start"
E2E_XVFB_PID=$OWN_XVFB_PID
export DISPLAY=$OWN_XVFB_DISPLAY
xlsfonts | head -n 3
SDL_AUDIODRIVER=dummy "$E2E_OUT/no-fonts-game/skimflare" 2>"$E2E_OUT/stderr.txt" &
E2E_GAME_PID=$!
e2e_wait_for_picture || e2e_fail "no frame: the game stopped at the box it could not show"
xwininfo -root -tree | grep -q '"ERROR"' && e2e_fail "a box showed after all: the test proves nothing"
cat "$E2E_OUT/stderr.txt"
grep -q "^skimflare: ERROR: Could not open file: .*/media/ball.a3f" "$E2E_OUT/stderr.txt" ||
    e2e_fail "standard error does not carry the ERROR box"
shot=$(e2e_screenshot no-fonts)
e2e_expect_sky_and_field "$shot"

xdotool key alt+slash
wait_for 30 grep -q "^skimflare: About: Skimflare" "$E2E_OUT/stderr.txt"
grep -q "^skimflare: About: Skimflare" "$E2E_OUT/stderr.txt" || e2e_fail "the About box went nowhere"
e2e_hold_key space
sleep 0.5
e2e_expect_view_follows_mouse "$shot" no-fonts-driving
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE, expected 0"
echo PASS
