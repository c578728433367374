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
# The window and its picture: the bounding box of everything unlike weston's background.
box=""
for i in $(seq 1 150); do
    shot=$(e2e_screenshot wayland-framed)
    box=$(e2e_wayland_picture_box "$shot")
    IFS='x+' read -r w h x y <<<"$box"
    # The picture's sky shows below whatever frame there is.
    IFS=, read -r r g b <<<"$(e2e_pixel "$shot" $((x + w / 2)) $((y + h - 470)))"
    if [ "${w:-0}" -ge 640 ] && [ "$b" -gt 150 ] && [ "$b" -gt $((r + 40)) ]; then
        # The frame may come a moment after the first picture; a while with none is none.
        [ -z "${first_picture:-}" ] && first_picture=$i
        [ "$h" -ge 500 ] || [ $((i - first_picture)) -ge 30 ] && break
    fi
    sleep 0.1
done
echo "the window on the output: $box"
IFS='x+' read -r w h x y <<<"$box"
[ "${w:-0}" -ge 640 ] || e2e_fail "no window of the game under Wayland ($box)"
# A 640 x 480 picture with nothing around it is a window without a frame.
[ "$h" -ge 500 ] || e2e_fail "the window has no frame: $box is the picture alone"
# The title bar: a band of one colour across the top of the frame, unlike the picture's sky.
IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" 200x8+$((x + w / 2 - 100))+$((y + h - 480 - 16)))"
echo "title bar: $r,$g,$b"
[ "$b" -lt 150 ] || e2e_fail "no title bar above the picture ($r,$g,$b)"

kill -9 "$OWN_WESTON_PID"
e2e_wait_exit 10
echo "compositor gone: exit code $E2E_EXIT_CODE, said: $(cat "$E2E_OUT/wayland-lost.txt")"
[ "$E2E_EXIT_CODE" = 1 ] || e2e_fail "the compositor went away: exit code $E2E_EXIT_CODE, expected 1"
grep -q '^skimflare: .*display connection was lost' "$E2E_OUT/wayland-lost.txt" ||
    e2e_fail "the game did not say that the display connection was lost"
echo PASS
