# A game stopped for seconds mid-round (a suspended laptop, a debugger) and continued: the
# frame after the stall moves the match by a quarter of a second at most, so the craft that was
# driving away from the centre circle still has the circle's red arrows in view, instead of
# having crossed the field to the wall in one frame.
source "$(dirname "$0")/support.bash"

# Fraction of the lower picture (below the horizon, above the score strip) in the arrows' red.
arrows_in_view() {
    /usr/bin/convert "$1" -crop 640x170+0+270 +repage "$E2E_OUT/.stall-crop.png"
    e2e_colour_fraction "$E2E_OUT/.stall-crop.png" 170,0,0 5%
}

e2e_start_x
e2e_start_game
# The craft glides to kick-off first; then a round starts and the craft drives at full speed.
sleep 4
xdotool mousemove 320 150
e2e_hold_key space
sleep 0.3
before=$(e2e_screenshot stall-before)
kill -STOP "$E2E_GAME_PID"
sleep 5
kill -CONT "$E2E_GAME_PID"
sleep 0.15
after=$(e2e_screenshot stall-after)
seen_before=$(arrows_in_view "$before")
seen_after=$(arrows_in_view "$after")
echo "arrows in view: $seen_before before the stall, $seen_after after"
awk -v b="$seen_before" 'BEGIN { exit !(b > 0.002) }' || e2e_fail "no arrows in view before the stall"
awk -v b="$seen_before" -v a="$seen_after" 'BEGIN { exit !(a > b / 3) }' ||
    e2e_fail "the craft jumped away from the centre circle in the frame after the stall"
xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q gave exit code $E2E_EXIT_CODE"
echo PASS
