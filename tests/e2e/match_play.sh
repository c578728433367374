# A match as a player sees it: the glide to kick-off, "Press SPACE." on the HUD, space starting
# play with the score line, the mouse turning and driving the view, Q ending the game.
source "$(dirname "$0")/support.bash"

hud=160x30+0+450
e2e_start_x
e2e_start_game
xdotool mousemove 320 300 # throttle 0.25: the craft stands still
sleep 4 # the glide to kick-off takes about 2.3 s
waiting=$(e2e_screenshot match-waiting)
white=$(e2e_white_pixels "$waiting" "$hud")
echo "waiting: $white white HUD pixels"
[ "$white" -gt 40 ] || e2e_fail "no HUD text while waiting"

sky=$(e2e_pixel "$waiting" 320 20)
field=$(e2e_pixel "$waiting" 320 400)
echo "sky $sky field $field"
[ "$sky" != "$field" ] || e2e_fail "sky and field look the same"

sleep 1
still=$(e2e_screenshot match-still)
[ "$(e2e_pixels_differing "$waiting" "$still" 640x440+0+0)" -lt 2000 ] ||
    e2e_fail "the view moved while waiting"

e2e_hold_key space
sleep 0.5
playing=$(e2e_screenshot match-playing)
changed=$(e2e_pixels_differing "$waiting" "$playing" "$hud")
echo "HUD pixels changed by the start of play: $changed"
[ "$changed" -gt 20 ] || e2e_fail "the HUD did not change to the score line"

# Steer right and drive forward for a while: the view must turn and move.
e2e_expect_view_follows_mouse "$playing" match-driving

xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Q"
echo PASS
