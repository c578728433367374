# Without the keyboard focus the match stands still as in a P pause: another window taking the
# focus, or the game minimised, stops every frame and the picture stays as it was (also once it
# is shown again while another window keeps the focus); the focus back lets play go on, except
# after P, which only P undoes. In a window under openbox, then in
# full screen, where the game minimises itself when the focus goes.
source "$(dirname "$0")/support.bash"

swaps=$E2E_OUT/focus-swaps.log

# Starts the game with the arguments given under openbox, waits for kick-off, starts play and
# steers hard, so that every frame played shows a new view. Sets GAME_ID.
start_playing() {
    e2e_start_openbox
    rm -f "$swaps"
    SKIMFLARE_SWAP_LOG=$swaps e2e_start_game "$@"
    GAME_ID=$(e2e_wait_for_window SKIMFLARE 10)
    e2e_wait_active SKIMFLARE
    xdotool mousemove 320 300
    sleep 4 # the glide to kick-off
    e2e_hold_key space
    xdotool mousemove 560 60
    expect_playing "play"
}

# A playing match shows 33 frames a second, and some in any second even of a sanitizer build,
# also the one in which a full-screen window comes back and its mode is set again.
expect_playing() {
    local shown
    shown=$(e2e_frames_shown_during "$swaps" 1)
    echo "$1: $shown frames shown in a second"
    [ "$shown" -gt 2 ] || e2e_fail "$1: the match does not play ($shown frames in a second)"
}

# Waits up to 30 s for the frames to stop (a slow build takes a while to hear of the focus),
# then fails if any frame is shown or the picture changes during the next 1.5 s.
no_frame_for_half_a_second() {
    [ "$(e2e_frames_shown_during "$swaps" 0.5)" -eq 0 ]
}

expect_frozen() {
    local shown before after moved
    wait_for 30 no_frame_for_half_a_second
    before=$(e2e_screenshot "$2-1")
    shown=$(e2e_frames_shown_during "$swaps" 1.5)
    after=$(e2e_screenshot "$2-2")
    moved=$(e2e_pixels_differing "$before" "$after" 640x480+0+0)
    echo "$1: $shown frames shown in 1.5 s, $moved pixels changed"
    [ "$shown" -eq 0 ] || e2e_fail "$1: $shown frames were shown"
    [ "$moved" -eq 0 ] || e2e_fail "$1: the picture changed"
}

# Gives the focus to the other client and waits past the 0.2 s in which SDL waits to see
# whether a lost focus comes straight back.
focus_elsewhere() {
    xdotool windowactivate "$OTHER_ID"
    e2e_wait_active xlogo
    sleep 0.3
}

focus_game() {
    xdotool windowactivate "$GAME_ID"
    e2e_wait_active SKIMFLARE
}

start_other_client() {
    xlogo -geometry 200x200+700+100 2>/dev/null &
    OTHER_ID=$(e2e_wait_for_window xlogo 60) || e2e_fail "xlogo did not start"
    e2e_wait_active xlogo
    sleep 0.5
    focus_game
}

# In a window on a larger screen.
e2e_start_x 1024x768x24
start_playing --window
start_other_client
expect_playing "focus back from starting another client"

focus_elsewhere
expect_frozen "another window has the focus" focus-away
focus_game
expect_playing "the focus back"

e2e_hold_key p
sleep 0.3
expect_frozen "paused with P" focus-paused
focus_elsewhere
focus_game
expect_frozen "paused with P, the focus away and back" focus-paused-again
e2e_hold_key p
expect_playing "P again"

xdotool windowminimize "$GAME_ID"
sleep 0.5
expect_frozen "minimised" focus-minimised
focus_game
expect_playing "shown again"

# Shown again while another window keeps the focus (as a task bar may do it): still frozen.
xdotool windowminimize "$GAME_ID"
sleep 0.5
focus_elsewhere
wmctrl -i -r "$GAME_ID" -b remove,hidden
wait_for 30 e2e_window_viewable "$GAME_ID"
xwininfo -id "$GAME_ID" | grep -q IsViewable || e2e_fail "the game's window was not shown again"
e2e_wait_active xlogo
expect_frozen "shown again without the focus" focus-restored-unfocused
focus_game
expect_playing "the focus back after that"

xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Q"
e2e_cleanup
E2E_XVFB_PID=""

# In full screen: SDL minimises the game when the focus goes.
e2e_start_x 640x480x24
start_playing
start_other_client
expect_playing "full screen, focus back from starting another client"
focus_elsewhere
expect_frozen "full screen, another window has the focus" focus-full-away
focus_game
expect_playing "full screen, the focus back"
xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Q in full screen"
echo PASS
