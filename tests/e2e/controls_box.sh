# F1 shows the controls as the About box is shown, built from the keys bound now: a box
# titled "Controls" that Return closes, after which the match goes on; where no box can be
# shown (an X server without the core fonts), its text goes to standard error. A settings file
# that binds other keys is what the box lists, and its own help key opens it.
source "$(dirname "$0")/support.bash"

e2e_start_x
e2e_start_game
xdotool mousemove 320 300
sleep 1
xdotool key F1
box=$(e2e_wait_for_window Controls 50) || e2e_fail "F1 did not open the controls box"
e2e_screenshot controls >/dev/null
e2e_close_box "$box" || e2e_fail "Return did not close the controls box"
e2e_wait_for_window Controls 1 >/dev/null && e2e_fail "the controls box came back"
sleep 3 # the glide to kick-off
e2e_hold_key space
shot=$(e2e_screenshot controls-after)
e2e_expect_view_follows_mouse "$shot" controls-driving
xdotool key q
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after the controls box"
kill "$E2E_XVFB_PID" 2>/dev/null
wait "$E2E_XVFB_PID" 2>/dev/null

# Only the server's built-in font: the box cannot be shown, so its text goes to standard error.
own_xvfb_start -fp built-ins -screen 0 640x480x24 || e2e_fail "Xvfb did not start"
E2E_XVFB_PID=$OWN_XVFB_PID
export DISPLAY=$OWN_XVFB_DISPLAY
mkdir -p "$XDG_CONFIG_HOME/skimflare"
printf 'key-turn-left = A\nkey-forward = W\nkey-help = F2\nkey-mute = Keypad 8\n' \
    >"$XDG_CONFIG_HOME/skimflare/settings.conf"
errors=$E2E_OUT/controls-stderr.txt
SDL_AUDIODRIVER=dummy "$E2E_GAME" 2>"$errors" &
E2E_GAME_PID=$!
e2e_wait_for_picture || e2e_fail "no frame"
xdotool key F1
sleep 1
grep -q "Controls" "$errors" && e2e_fail "F1 still shows the controls with the help bound to F2"
xdotool key F2
wait_for 30 grep -q "^skimflare: Controls: " "$errors"
cat "$errors"
grep -q "^skimflare: Controls: " "$errors" || e2e_fail "the controls box went nowhere"
for line in "A / Right: turn left / right" "W / Down: drive forward / back" \
    "Space, left button: start the round; kick the ball" "P: pause and go on" \
    "M: mute; - / =: volume down / up" "F2: these controls" "Q, Escape: quit at once"; do
    grep -qF "$line" "$errors" || e2e_fail "the controls do not say \"$line\""
done
grep -q "settings.conf:4: key-mute" "$errors" ||
    e2e_fail "a key the game cannot bind was not named on standard error"
xdotool key q
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
echo PASS
