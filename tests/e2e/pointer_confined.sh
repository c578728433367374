# In a window the pointer stays inside it while a round is in play: moved outside, it comes
# back within the window's bounds. It is free while the game waits for space, while paused,
# while the About box is up and while another window has the focus. Under openbox, on a screen
# larger than the window.
source "$(dirname "$0")/support.bash"

e2e_start_x 1024x768x24
e2e_start_openbox
e2e_start_game --window
game=$(e2e_wait_for_window SKIMFLARE 10)
e2e_wait_active SKIMFLARE
eval "$(xdotool getwindowgeometry --shell "$game")"
left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
echo "window: $WIDTH x $HEIGHT at $left,$top"
# A point outside the window, half way from its corner to the screen's (the window manager
# places the window, so it need not be at the screen's corner).
outside_x=$(((right + 1024) / 2)) outside_y=$(((bottom + 768) / 2))
[ "$outside_x" -ge "$right" ] && [ "$outside_y" -ge "$bottom" ] || e2e_fail "the window fills the screen"

# Moves the pointer well outside the window, and again for up to 15 s until it is held inside
# (or, with "free", left where it was moved); prints where it ended up as "x y". The game
# takes hold of the pointer or lets it go on its next pass, which a slow build makes late.
pointer_after_moving_out() {
    wait_for 15 pointer_moved_out_ends "$1"
    echo "$X $Y"
}

pointer_moved_out_ends() {
    xdotool mousemove "$outside_x" "$outside_y"
    sleep 0.1
    eval "$(xdotool getmouselocation --shell)"
    if [ "$1" = free ]; then
        [ "$X" -eq "$outside_x" ] && [ "$Y" -eq "$outside_y" ]
    else
        [ "$X" -lt "$right" ] && [ "$Y" -lt "$bottom" ]
    fi
}

expect_inside() {
    local x y
    read -r x y <<<"$(pointer_after_moving_out inside)"
    echo "$1: the pointer is at $x,$y"
    [ "$x" -ge "$left" ] && [ "$x" -lt "$right" ] && [ "$y" -ge "$top" ] && [ "$y" -lt "$bottom" ] ||
        e2e_fail "$1: the pointer left the window ($x,$y)"
}

expect_free() {
    local x y
    read -r x y <<<"$(pointer_after_moving_out free)"
    echo "$1: the pointer is at $x,$y"
    [ "$x" -eq "$outside_x" ] && [ "$y" -eq "$outside_y" ] ||
        e2e_fail "$1: the pointer was held at $x,$y"
}

xdotool mousemove 320 300
sleep 4 # the glide to kick-off
expect_free "waiting for space"
e2e_hold_key space
sleep 0.3
expect_inside "playing"
xdotool mousemove $((left + 100)) $((top + 100))
sleep 0.3
eval "$(xdotool getmouselocation --shell)"
[ "$X" -eq $((left + 100)) ] && [ "$Y" -eq $((top + 100)) ] ||
    e2e_fail "the pointer does not move freely inside the window ($X,$Y)"

e2e_hold_key p
sleep 0.3
expect_free "paused"
e2e_hold_key p
sleep 0.3
expect_inside "playing after the pause"

xdotool key alt+slash
box=$(e2e_wait_for_window About 60) || e2e_fail "Alt+/ did not open the About box"
expect_free "the About box up"
e2e_close_box "$box" || e2e_fail "Return did not close the About box"
sleep 0.5
expect_inside "playing after the About box"

xlogo -geometry 200x200+700+100 2>/dev/null &
e2e_wait_for_window xlogo 60 >/dev/null || e2e_fail "xlogo did not start"
other=$(e2e_wait_for_window xlogo 1)
xdotool windowactivate "$other"
e2e_wait_active xlogo
sleep 0.5 # SDL reports a lost focus 0.2 s late
expect_free "another window has the focus"
xdotool windowactivate "$game"
e2e_wait_active SKIMFLARE
sleep 0.3
expect_inside "playing with the focus back"

xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Q"
echo PASS
