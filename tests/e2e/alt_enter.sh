# Alt+Enter switches between full screen and the desktop window, both ways and as often as the
# player likes, waiting at kick-off, playing and paused, under a window manager (openbox) on a
# 1280 x 720 display that also has a 640 x 480 mode: leaving full screen gives the display its
# own mode back, returning sets the game's again, and the match is not touched (a paused
# picture comes back pixel for pixel). Q after all that leaves the display as it was, exit 0.
# On a bare X server the mode is switched the same way, and the window the game started full
# screen in can be resized once it is a window. On a display without a 640 x 480 mode the
# switch works the same, with or without a manager.
source "$(dirname "$0")/support.bash"

e2e_start_x 1280x720x24
e2e_start_openbox
if ! e2e_add_game_mode; then
    echo "SKIP: this X server takes no added 640 x 480 mode"
    exit 77
fi

# Waits up to $2 seconds (default 30) for the display's mode to be $1; on a miss prints the
# modes and what the game said.
wait_for_mode() {
    wait_for "${2:-30}" mode_is "$1" && return 0
    xrandr >&2
    cat "$E2E_OUT/stderr.txt" >&2
    return 1
}

mode_is() {
    [ "$(e2e_screen_mode)" = "$1" ]
}

# Waits until the game's window is "full" (covering the display from its corner) or a
# "window" of 640 x 480 (the largest whole multiple a 720-row desktop holds) placed elsewhere.
wait_for_window() {
    wait_for 30 window_is "$1" && return 0
    echo "the window is $E2E_FOUND, not $1" >&2
    return 1
}

window_is() {
    E2E_FOUND=$(e2e_window_geometry "$(e2e_game_window)")
    case $1 in
    full) [ "$E2E_FOUND" = 640x480+0+0 ] ;;
    window) [ "${E2E_FOUND%%+*}" = 640x480 ] && [ "$E2E_FOUND" != 640x480+0+0 ] ;;
    esac
}

# The game's picture alone, as a file named $1: the whole screen in full screen, the window's
# client area otherwise.
picture() {
    local shot geometry
    shot=$(e2e_screenshot "$1")
    geometry=$(e2e_window_geometry "$(e2e_game_window)")
    /usr/bin/convert "$shot" -crop "${geometry%%+*}+${geometry#*+}" +repage "$E2E_OUT/$1-picture.png"
    echo "$E2E_OUT/$1-picture.png"
}

# Waits up to 30 s until the game's picture, kept as $1-picture.png, differs from the picture
# file $2 in fewer than 500 pixels (the frames after a switch come when they come); sets
# CHANGED to the count of the last look.
expect_picture_like() {
    wait_for 30 picture_like "$1" "$2"
}

picture_like() {
    CHANGED=$(e2e_pixels_differing "$2" "$(picture "$1")")
    [ "$CHANGED" -lt 500 ]
}

# One switch: Alt+Enter, then the display's mode $1 and the window $2 (full or window). Sets
# SWITCH_MS to how long it took in milliseconds, from the key to both. Not for $( ): a failure
# there would end only the subshell.
switch_to() {
    local mode=$1 kind=$2 start
    start=${EPOCHREALTIME/./}
    xdotool key alt+Return
    wait_for_mode "$mode" || e2e_fail "after Alt+Enter the display is $(e2e_screen_mode), expected $mode"
    wait_for_window "$kind" || e2e_fail "after Alt+Enter the window is not $kind"
    SWITCH_MS=$(((${EPOCHREALTIME/./} - start) / 1000))
    sleep 0.5 # the first frames after a switch
}

expect_window_manager_frame() {
    local extents
    extents=$(xprop -id "$(e2e_game_window)" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo "frame extents (left, right, top, bottom): $extents"
    [ "$(cut -d, -f3 <<<"$extents" | tr -d ' ')" -gt 0 ] || e2e_fail "the desktop window has no title bar"
}

SDL_AUDIODRIVER=dummy "$E2E_GAME" 2>"$E2E_OUT/stderr.txt" &
E2E_GAME_PID=$!
# The first switch comes once the game has its window, which a loaded machine makes late.
wait_for_mode 640x480 60 || e2e_fail "the game did not switch the display to its 640 x 480 mode"
e2e_wait_for_picture || e2e_fail "no picture in full screen"
sleep 3 # the glide to kick-off
wait_for_window full || e2e_fail "the full-screen window does not cover the display"
echo "started in full screen: display $(e2e_screen_mode), window $(e2e_window_geometry "$(e2e_game_window)")"

echo "--- three round trips waiting at kick-off"
waiting=$(picture waiting)
for trip in 1 2 3; do
    switch_to 1280x720 window
    ms=$SWITCH_MS
    geometry=$(e2e_window_geometry "$(e2e_game_window)")
    expect_window_manager_frame
    expect_picture_like "waiting-window-$trip" "$waiting"
    echo "trip $trip: to the window in $ms ms at $geometry, display $(e2e_screen_mode), $CHANGED pixels unlike full screen"
    [ "$CHANGED" -lt 500 ] || e2e_fail "the window does not show the waiting picture ($CHANGED pixels differ)"
    switch_to 640x480 full
    ms=$SWITCH_MS
    expect_picture_like "waiting-full-$trip" "$waiting"
    echo "trip $trip: back to full screen in $ms ms, display $(e2e_screen_mode), $CHANGED pixels unlike before"
    [ "$CHANGED" -lt 500 ] || e2e_fail "full screen came back with another picture ($CHANGED pixels differ)"
done

echo "--- the window the game started full screen in can be resized once it is a window"
switch_to 1280x720 window
xdotool windowsize "$(e2e_game_window)" 800 600
e2e_wait_for_size 800x600 || e2e_fail "the desktop window cannot be resized after full screen"
echo "resized to $(e2e_window_geometry "$(e2e_game_window)")"
switch_to 640x480 full

echo "--- playing: the match goes on across a round trip"
xdotool mousemove 320 300 # the craft stands still
e2e_hold_key space
sleep 1
xdotool mousemove 560 60
sleep 1
playing=$(picture playing)
hud_before=$(e2e_mean_colour "$playing" 160x30+0+450)
switch_to 1280x720 window
sleep 1
switch_to 640x480 full
sleep 1
after=$(picture playing-after)
moved=$(e2e_pixels_differing "$playing" "$after" 640x440+0+0)
echo "3D pixels changed across the round trip while driving: $moved; strip $hud_before before, $(e2e_mean_colour "$after" 160x30+0+450) after"
[ "$moved" -gt 5000 ] || e2e_fail "the match stood still after the round trip"
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended"

echo "--- paused: the paused picture survives the switches, and the pause goes on"
e2e_hold_key p
sleep 0.5
paused=$(picture paused)
for trip in 1 2; do
    switch_to 1280x720 window
    expect_picture_like "paused-window-$trip" "$paused"
    echo "trip $trip: the paused window shows $CHANGED pixels unlike the paused full screen"
    [ "$CHANGED" -lt 500 ] || e2e_fail "the paused picture was lost in the window ($CHANGED pixels differ)"
    switch_to 640x480 full
    expect_picture_like "paused-full-$trip" "$paused"
    echo "trip $trip: paused full screen again, $CHANGED pixels unlike before"
    [ "$CHANGED" -lt 500 ] || e2e_fail "the paused picture was lost in full screen ($CHANGED pixels differ)"
done
e2e_hold_key p
sleep 1
moving=$(picture unpaused)
moved=$(e2e_pixels_differing "$paused" "$moving" 640x440+0+0)
echo "3D pixels changed after the second P: $moved"
[ "$moved" -gt 5000 ] || e2e_fail "the match did not go on after the pause"

echo "--- Q in full screen after all that"
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE, expected 0"
wait_for_mode 1280x720 || e2e_fail "Q left the display at $(e2e_screen_mode)"
echo "after Q: display $(e2e_screen_mode)"

echo "--- from --window to full screen and back"
# The window resized above is the settings file's window size now, which this start would
# open at; this part is about the window's own opening size.
rm -f "$XDG_CONFIG_HOME/skimflare/settings.conf"
e2e_start_game_to_window --window
wait_for_window window || e2e_fail "--window opened no desktop window of 640 x 480"
sleep 2
[ "$(e2e_screen_mode)" = 1280x720 ] || e2e_fail "--window changed the display to $(e2e_screen_mode)"
switch_to 640x480 full
ms=$SWITCH_MS
echo "--window to full screen in $ms ms: display $(e2e_screen_mode)"
switch_to 1280x720 window
ms=$SWITCH_MS
echo "and back in $ms ms: display $(e2e_screen_mode)"
expect_window_manager_frame
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q in the window: exit code $E2E_EXIT_CODE"
[ "$(e2e_screen_mode)" = 1280x720 ] || e2e_fail "the display was left at $(e2e_screen_mode)"
e2e_cleanup
E2E_XVFB_PID=""

# With no window manager at all the display's mode is switched just the same. Xvfb forgets an
# added mode when it resets (the X servers of these tests never do), so a small client stays
# connected all the same.
echo "--- a 640 x 480 mode, no window manager"
e2e_start_x 1280x720x24
xlogo -geometry 8x8+1270+710 2>/dev/null &
keeper=$!
e2e_wait_for_window xlogo 60 >/dev/null || e2e_fail "xlogo did not start"
e2e_add_game_mode || e2e_fail "xrandr could not add a 640 x 480 mode"
SDL_AUDIODRIVER=dummy "$E2E_GAME" 2>"$E2E_OUT/stderr.txt" &
E2E_GAME_PID=$!
wait_for_mode 640x480 60 || e2e_fail "without a window manager the game did not take the 640 x 480 mode"
e2e_wait_for_picture || e2e_fail "no picture in full screen without a window manager"
wait_for_window full || e2e_fail "the full-screen window does not cover the display"
for trip in 1 2; do
    switch_to 1280x720 window
    ms=$SWITCH_MS
    echo "trip $trip: to the window in $ms ms at $(e2e_window_geometry "$(e2e_game_window)"), display $(e2e_screen_mode)"
    switch_to 640x480 full
    ms=$SWITCH_MS
    shot=$(e2e_screenshot "bare-full-$trip")
    IFS=, read -r r g b <<<"$(e2e_pixel "$shot" 320 3)"
    echo "trip $trip: back to full screen in $ms ms, display $(e2e_screen_mode), sky $r,$g,$b at the top"
    [ "$b" -gt "$r" ] && [ "$b" -gt 100 ] || e2e_fail "no sky at the top of the display ($r,$g,$b)"
done
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q without a window manager: exit code $E2E_EXIT_CODE"
wait_for_mode 1280x720 || e2e_fail "Q left the display at $(e2e_screen_mode)"
kill "$keeper"
e2e_cleanup
E2E_XVFB_PID=""

# Without a 640 x 480 mode full screen covers the display and letterboxes; Alt+Enter goes to
# the window and back all the same, with a window manager and on a bare X server.
for manager in openbox none; do
    echo "--- no 640 x 480 mode, window manager: $manager"
    e2e_start_x 1280x720x24
    [ $manager = openbox ] && e2e_start_openbox
    SDL_AUDIODRIVER=dummy "$E2E_GAME" 2>"$E2E_OUT/stderr.txt" &
    E2E_GAME_PID=$!
    e2e_wait_for_picture || e2e_fail "no picture in full screen"
    for trip in 1 2; do
        xdotool key alt+Return
        e2e_wait_for_size 640x480 || e2e_fail "Alt+Enter gave no 640 x 480 window"
        sleep 0.5
        xdotool key alt+Return
        e2e_wait_for_size 1280x720 || e2e_fail "Alt+Enter did not cover the display again"
        echo "trip $trip: full screen again"
        e2e_expect_side_bars 1280 160 "cover-$manager-$trip" 360
    done
    e2e_hold_key q
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
    e2e_cleanup
    E2E_XVFB_PID=""
done
echo PASS
