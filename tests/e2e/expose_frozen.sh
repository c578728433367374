# A match that stands still, without the focus or paused with P, repaints its picture whenever
# the window is exposed: under openbox with no compositor, a window dragged over the game
# and away again, or the game raised over it, leaves the game's own picture behind.
source "$(dirname "$0")/support.bash"

trap 'kill "$cover_pid" 2>/dev/null; e2e_end_game_and_children' EXIT
cover_pid=""

e2e_start_x 1024x768x24
e2e_start_openbox
xdotool mousemove 320 300 # throttle 0.25: the craft stands still
e2e_start_game --window
game=$(e2e_game_window)
e2e_wait_active SKIMFLARE
geometry=$(e2e_window_geometry "$game")
IFS='x+' read -r w h x y <<<"$geometry"
echo "game window: $geometry"
# The glide to kick-off, waited out: before Space the picture stands still.
e2e_settled_screenshot kick-off "$geometry" >/dev/null

# The game's picture alone, as the screen shows it, named $1.
game_shot() {
    local shot
    shot=$(e2e_screenshot "$1")
    /usr/bin/convert "$shot" -crop "$geometry" +repage "$E2E_OUT/$1-game.png"
    echo "$E2E_OUT/$1-game.png"
}

# Opens a window that covers the middle of the game's picture; it takes the focus.
cover_the_game() {
    xlogo -geometry 300x240+$((x + 170))+$((y + 120)) &
    cover_pid=$!
    e2e_wait_active xlogo
    cover=$(xdotool getactivewindow)
    sleep 0.5
}

# Fails unless the game's picture is the one in $2 (named $1 in the message).
expect_picture() {
    local shot moved
    sleep 0.8
    shot=$(game_shot "$1")
    moved=$(e2e_pixels_differing "$2" "$shot")
    echo "$1: $moved pixels differ from the picture before"
    [ "$moved" -lt 50 ] || e2e_fail "$1: the game's picture was not repainted ($moved pixels stale)"
}

before=$(game_shot still)

cover_the_game
xdotool windowmove "$cover" $((x + w + 20)) "$y"
expect_picture "without the focus, a window dragged away" "$before"

e2e_hold_key p 0.1 # goes to xlogo, which has the focus
xdotool windowactivate --sync "$game"
e2e_wait_active SKIMFLARE
e2e_hold_key p 0.1
# The pause draws its frame once more, with the strip saying so: that picture must come back.
sleep 1
paused=$(game_shot paused)
xdotool windowmove "$cover" $((x + 170)) $((y + 120))
xdotool windowraise "$cover"
sleep 0.5
xdotool windowactivate --sync "$game"
e2e_wait_active SKIMFLARE
expect_picture "paused, the game raised over a window" "$paused"

kill "$cover_pid"
wait "$cover_pid" 2>/dev/null
cover_pid=""
echo PASS
