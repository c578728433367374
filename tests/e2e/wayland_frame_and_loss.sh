# Under a Wayland compositor (nested weston) the game's desktop window is framed (libdecor's
# plugin draws a title bar above the picture), and a compositor that goes away ends the game
# with exit code 1 and a line saying that the display connection was lost, as Xlib says it when
# an X server goes.
source "$(dirname "$0")/support.bash"

trap 'e2e_end_game_and_children' EXIT
e2e_start_wayland 1280x720
# See wayland.sh: SDL's Wayland backend leaves objects behind that only a leak check minds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

SDL_AUDIODRIVER=dummy "$E2E_GAME" --window 2>"$E2E_OUT/wayland-lost.txt" &
E2E_GAME_PID=$!
# The picture, and the window around it once its frame shows (it may come a moment after the
# first picture; a while with none is none).
picture=$(e2e_wayland_wait_for_picture) || e2e_fail "no picture of the game under Wayland"
window_framed() {
    shot=$(e2e_screenshot wayland-framed)
    window=$(e2e_wayland_window_box "$shot")
    IFS='x+' read -r ww wh wx wy <<<"$window"
    [ "${wh:-0}" -ge 500 ]
}
wait_for 10 window_framed
picture=$(e2e_wayland_picture_box "$shot")
echo "the picture on the output: $picture, the window: $window"
IFS='x+' read -r w h x y <<<"$picture"
[ "$w" = 640 ] && [ "$h" = 480 ] || e2e_fail "--window shows a picture of $picture"
# A window that is the picture alone has no frame.
[ "$wy" -le $((y - 20)) ] || e2e_fail "the window has no frame: the window is $window, its picture $picture"
# The title bar: a near-black band right above the picture (left of its text), unlike
# weston's background.
IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" 100x8+$((x + 40))+$((y - 16)))"
echo "title bar: $r,$g,$b"
[ "$b" -lt 40 ] && [ "$r" -lt 40 ] || e2e_fail "no title bar above the picture ($r,$g,$b)"

kill -9 "$OWN_WESTON_PID"
e2e_wait_exit
echo "compositor gone: exit code $E2E_EXIT_CODE, said: $(cat "$E2E_OUT/wayland-lost.txt")"
[ "$E2E_EXIT_CODE" = 1 ] || e2e_fail "the compositor went away: exit code $E2E_EXIT_CODE, expected 1"
grep -q '^skimflare: .*display connection was lost' "$E2E_OUT/wayland-lost.txt" ||
    e2e_fail "the game did not say that the display connection was lost"
echo PASS
