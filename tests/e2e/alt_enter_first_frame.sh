# On an X server that no window manager runs, Alt+Enter from the 640 x 480 window to full screen
# (a 1024 x 768 display without a mode of the picture's size: the window covers it) shows the
# window as it was until the game acts, and then the full-screen picture: never the old picture
# left in the display's corner, nor a black screen. Screenshots are taken back to back from the
# key until the full-screen picture shows. Back to the window the same holds the other way; and
# under openbox both directions end in the right picture.
source "$(dirname "$0")/support.bash"

SWITCHES=6
SHOTS_MAX=400

# The colours of a few points of each screenshot given, one line per shot: both top corners
# and the middle of the top (sky in full screen, black round the window), the top of the
# window's middle, and the bottom's right end and middle (the field in full screen).
POINTS='%[fx:int(255*p{10,10}.b)] %[fx:int(255*p{1013,10}.b)] %[fx:int(255*p{512,150}.b)] %[fx:int(255*p{512,10}.b)] %[fx:int(255*p{1013,757}.g)] %[fx:int(255*p{512,757}.g)]\n'
points_of() {
    local shots=("${@/#/xwd:}") i
    # A few at a time: convert holds every image it is given.
    for ((i = 0; i < ${#shots[@]}; i += 16)); do
        /usr/bin/convert "${shots[@]:i:16}" -format "$POINTS" info:
    done
}

# What a screenshot shows, from its points: "window" (the 640 x 480 window in the middle of
# the display, the rest black), "full" (sky along the top from edge to edge and the field at
# the bottom) or "other" with the points' colours.
layout_from_points() {
    local corner far window_top top bottom_right bottom_middle
    read -r corner far window_top top bottom_right bottom_middle <<<"$1"
    if [ "$corner" -lt 24 ] && [ "$far" -lt 24 ] && [ "$window_top" -gt 150 ] && [ "$top" -lt 24 ]; then
        echo window
    elif [ "$corner" -gt 150 ] && [ "$far" -gt 150 ] && [ "$top" -gt 150 ] &&
        [ "$bottom_right" -gt 60 ] && [ "$bottom_middle" -gt 60 ]; then
        echo full
    else
        echo "other($1)"
    fi
}

layout_of() {
    layout_from_points "$(points_of "$1")"
}

# What the display shows now.
layout_now() {
    xwd -root -silent >"$E2E_OUT/.now.xwd"
    layout_of "$E2E_OUT/.now.xwd"
}

# Presses Alt+Enter and screenshots the display back to back until it shows the layout $1 and
# two more after it; prints the layouts seen in order, and keeps the shots unlike both ends
# as $2-N.png. Sets STRAY to how many shots showed neither the old layout nor the new.
switch_and_watch() {
    local want=$1 name=$2 from shot=0 seen="" layout after=-1 stray=0 i
    from=$([ "$want" = full ] && echo window || echo full)
    rm -f "$E2E_OUT"/burst-*.xwd
    xdotool key alt+Return
    # Raw dumps only while the burst lasts: converting them would slow it down.
    while [ $shot -lt $SHOTS_MAX ]; do
        shot=$((shot + 1))
        xwd -root -silent >"$E2E_OUT/burst-$shot.xwd"
        if [ $after -lt 0 ] && [ $((shot % 4)) = 0 ] && [ "$(layout_of "$E2E_OUT/burst-$shot.xwd")" = "$want" ]; then
            after=2
        fi
        [ $after -ge 0 ] && { [ $after = 0 ] && break; after=$((after - 1)); }
    done
    local shots=() points=()
    for ((i = 1; i <= shot; i++)); do shots+=("$E2E_OUT/burst-$i.xwd"); done
    mapfile -t points < <(points_of "${shots[@]}")
    [ ${#points[@]} = "$shot" ] || e2e_fail "$name: ${#points[@]} of $shot screenshots could be read"
    for ((i = 1; i <= shot; i++)); do
        layout=$(layout_from_points "${points[i - 1]}")
        seen="$seen $layout"
        if [ "$layout" != "$want" ] && [ "$layout" != "$from" ]; then
            stray=$((stray + 1))
            /usr/bin/convert "xwd:$E2E_OUT/burst-$i.xwd" "$E2E_OUT/$name-$i.png"
        fi
    done
    rm -f "$E2E_OUT"/burst-*.xwd
    echo "$name: $shot shots:$seen"
    STRAY=$stray
    [ "$layout" = "$want" ] || e2e_fail "$name: the display never showed the $want picture"
}

echo "--- no window manager"
e2e_start_x 1024x768x24
xdotool mousemove 320 300 # the craft stands still
e2e_start_game --window
# The glide to kick-off, waited out: the picture stands still until Space.
e2e_settled_screenshot kick-off "" >/dev/null
[ "$(layout_now)" = window ] || e2e_fail "--window does not show the 640 x 480 window in the middle"
stray_full=0 stray_window=0
for ((switch = 1; switch <= SWITCHES; switch++)); do
    switch_and_watch full "to-full-$switch"
    stray_full=$((stray_full + STRAY))
    sleep 0.5
    switch_and_watch window "to-window-$switch"
    stray_window=$((stray_window + STRAY))
    sleep 0.5
done
echo "shots showing neither picture: $stray_full on the way to full screen, $stray_window on the way back ($SWITCHES switches each)"
[ $stray_full = 0 ] || e2e_fail "$stray_full shots on the way to full screen showed neither the window nor the full-screen picture"
[ $stray_window = 0 ] || e2e_fail "$stray_window shots on the way back showed neither the full-screen picture nor the window"
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
e2e_cleanup
E2E_XVFB_PID=""
E2E_GAME_PID=""

# Under a window manager the frames round a switch are the manager's to make; the picture
# at each end is the game's.
echo "--- openbox"
E2E_CONFIG=$(mktemp -d "${TMPDIR:-/tmp}/skimflare-e2e-config.XXXXXX")
export XDG_CONFIG_HOME=$E2E_CONFIG
e2e_start_x 1024x768x24
e2e_start_openbox
xdotool mousemove 320 300
# Not e2e_start_game: under a title bar the top of the display is never the sky it waits for.
e2e_start_game_to_window --window
e2e_wait_for_size 640x480 || e2e_fail "--window under openbox gave no 640 x 480 window"
e2e_expect_letterboxed_picture openbox-start
sleep 4
for switch in 1 2; do
    xdotool key alt+Return
    e2e_wait_for_size 1024x768 || e2e_fail "Alt+Enter under openbox did not cover the display"
    wait_for 30 eval '[ "$(layout_now)" = full ]' ||
        e2e_fail "full screen under openbox: $(layout_now)"
    e2e_screenshot "openbox-full-$switch" >/dev/null
    xdotool key alt+Return
    e2e_wait_for_size 640x480 || e2e_fail "Alt+Enter under openbox gave no 640 x 480 window"
    e2e_expect_letterboxed_picture "openbox-window-$switch"
done
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q under openbox: exit code $E2E_EXIT_CODE"
echo PASS
