# The game beside a media folder without the craft shadow's model and without the ball's
# texture: one error box for each, every box inside the 640-pixel screen, the models after the
# missing one still loaded and drawn, the match playable, and Q still ending the game with
# exit code 0.
source "$(dirname "$0")/support.bash"

# A deep folder, so that the box naming the model's full path is as long as an installed
# game's would be.
root=$(mktemp -d)
dir="$root/skimflare-end-to-end-missing-media/an-installation-folder-with-a-long-name"
mkdir -p "$dir"
# A box belongs to a child process of the game, which outlives a killed game.
trap 'e2e_end_game_and_children; rm -rf "$root"' EXIT
# The game looks for media beside its own executable (a symbolic link would lead it back to
# the build folder), so the copy gets a media folder of its own.
cp "$E2E_GAME" "$dir/skimflare"
cp -r "$(dirname "$E2E_GAME")/media" "$dir/media"
rm "$dir/media/triShadow.a3f" "$dir/media/ball.bmp"

e2e_start_x
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$dir/skimflare" &
E2E_GAME_PID=$!
e2e_wait_for_window SKIMFLARE 120 >/dev/null || e2e_fail "the game window did not appear"

# Set-up stops at each box until it is closed: close them one by one until the first frame
# (sky at the top of the picture, never black) shows.
boxes=0
too_wide=""
frame_drawn() {
    [ "$(xwd -root -silent | /usr/bin/convert xwd:- -format '%[fx:int(255*p{320,2}.b)]' info:)" -gt 0 ]
}
# Measures and closes a box when one is up; succeeds once the first frame shows.
measure_boxes_until_frame() {
    local box width left
    box=$(xwininfo -root -tree 2>/dev/null | grep -F '"ERROR"' | head -n 1 | awk '{print $1}')
    if [ -n "$box" ]; then
        boxes=$((boxes + 1))
        width=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
        left=$(xwininfo -id "$box" | awk '/Absolute upper-left X:/ {print $4}')
        e2e_screenshot "missing-media-box-$boxes" >/dev/null
        echo "box $boxes: $width px wide at x = $left"
        # Checked once the game is through, so that a box too wide still lets the rest run.
        if [ "$width" -gt 640 ] || [ "$left" -lt 0 ] || [ $((left + width)) -gt 640 ]; then
            too_wide="$too_wide box $boxes spans x = $left to $((left + width));"
        fi
        e2e_close_box "$box" || e2e_fail "Return did not close box $boxes"
        return 1
    fi
    frame_drawn
}
wait_for 120 measure_boxes_until_frame || e2e_fail "no frame was drawn after the boxes"
[ "$boxes" = 2 ] || e2e_fail "$boxes error boxes, expected one for the model and one for the texture"
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended after the boxes"

# Kick-off: the player faces the opponent across the ball, once the glide there is over (a
# fixed 4 s was not always enough for a sanitized game on two loaded cores).
scene=$(e2e_settled_screenshot missing-media-scene "")
echo "scene: $scene"
e2e_expect_sky_and_field "$scene"
# The ball, loaded after the failed model, is drawn untextured: across its middle (it waits
# at kick-off just above the far end of the centre line) every pixel is plain lit grey, where
# the textured ball shows its red panels.
ball_pixels() {
    /usr/bin/convert "$scene" -crop 12x4+327+250 +repage -fx "$1 ? 1 : 0" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}
grey=$(ball_pixels '(abs(r-b)<0.03 && r-g<0.05 && g<=r+0.01 && r>0.5)')
red=$(ball_pixels '(r>0.45 && g<0.3)')
echo "ball: $grey of 48 pixels plain grey, $red red"
[ "$grey" = 48 ] && [ "$red" = 0 ] || e2e_fail "no untextured ball in the middle of the view"
white=$(e2e_white_pixels "$scene" 160x30+0+450)
echo "HUD: $white white pixels"
[ "$white" -gt 40 ] || e2e_fail "no \"Press SPACE.\" on the HUD"

# The match plays: space starts it (the score line replaces "Press SPACE.") and the mouse
# drives the view.
xdotool mousemove 320 300
e2e_hold_key space
sleep 0.5
playing=$(e2e_screenshot missing-media-playing)
changed=$(e2e_pixels_differing "$scene" "$playing" 160x30+0+450)
echo "HUD pixels changed by the start of play: $changed"
[ "$changed" -gt 20 ] || e2e_fail "the HUD did not change to the score line"
e2e_expect_view_follows_mouse "$playing" missing-media-driving

xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Q"
[ -z "$too_wide" ] || e2e_fail "error boxes wider than the 640 px screen:$too_wide"
echo PASS
