# The game under a real Wayland compositor (weston with a seat, its output inside the test's
# own Xvfb) through SDL's Wayland driver: full screen on a 16:9 output shows the 4:3 picture
# between black bars, undistorted, and Alt+Enter goes to a window and back; --window opens a window that the compositor places, with the
# desktop entry's app_id; the pointer steers, P pauses, Q ends with 0; a missing model's box
# shows through zenity, or where zenity is missing its text goes to standard error, and the
# game goes on either way. The About box shows through zenity too.
source "$(dirname "$0")/support.bash"

# The picture the game shows on a 640 x 480 X display at kick-off, to hold the Wayland one
# against.
e2e_start_x 640x480x24
e2e_start_game
sleep 2.5
reference=$(e2e_screenshot x11-reference)
e2e_hold_key q
e2e_wait_exit
e2e_cleanup
E2E_XVFB_PID=""
unset DISPLAY

e2e_start_wayland 1280x720

# SDL 2.26's Wayland backend leaves protocol objects, its display modes and libdecor's frame
# behind when it quits, and unloads the libraries it loaded before a leak check could name
# them: under AddressSanitizer the leak check, which the X11 tests keep, is off for these runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Presses a key through the X server into weston, long enough for a frame to see it.
press() {
    e2e_hold_key "$1" "${2:-0.25}"
}

# A shot of the game's picture alone: $1 names it, $2 is the picture's box.
picture_shot() {
    local shot
    shot=$(e2e_screenshot "$1")
    /usr/bin/convert "$shot" -crop "$2" +repage "$E2E_OUT/$1-picture.png"
    echo "$E2E_OUT/$1-picture.png"
}

# The children of the game that are zenity, one pid a line.
zenity_boxes() {
    ps -o pid=,comm= --ppid "$E2E_GAME_PID" | awk '$2 == "zenity" {print $1}'
}

zenity_up() {
    [ -n "$(zenity_boxes)" ]
}

wait_for_zenity() {
    wait_for 30 zenity_up
}

# Presses Return until no zenity box of the game is left (a box takes the keyboard focus once
# it is mapped, which is a moment after its process starts).
close_zenity() {
    wait_for 30 return_unless_zenity_gone
}

return_unless_zenity_gone() {
    zenity_up || return 0
    xdotool key Return
    sleep 0.1
    return 1
}

echo "--- full screen on a 1280 x 720 output"
SDL_AUDIODRIVER=dummy "$E2E_GAME" 2>"$E2E_OUT/wayland-stderr.txt" &
E2E_GAME_PID=$!
box=$(e2e_wayland_wait_for_picture) || e2e_fail "no picture under Wayland"
sleep "${E2E_SETTLE:-0.5}"
shot=$(e2e_screenshot wayland-full-screen)
box=$(e2e_wayland_picture_box "$shot")
echo "picture: $box"
[ "$box" = "960x720+160+0" ] || e2e_fail "full screen shows the picture at $box, expected 960x720+160+0"
e2e_expect_side_bars 1280 160 "$(basename "$shot" .png)" 10 360 660
# The HUD strip is 160 x 30 in the picture's own pixels: scaled with its shape kept it is
# 240 x 45 here; stretched to the whole output it would be 320 x 45.
read -r strip_w strip_h <<<"$(e2e_strip_size "$shot" 160 719)"
echo "HUD strip: $strip_w x $strip_h"
aspect=$(awk -v w="$strip_w" -v h="$strip_h" 'BEGIN { printf "%.2f", w / h }')
echo "HUD strip aspect: $aspect (160 x 30 has 5.33)"
awk -v a="$aspect" 'BEGIN { exit !(a > 5.1 && a < 5.6) }' || e2e_fail "the strip's shape is not kept: $aspect"

# Brought back to 640 x 480 the picture is the X11 one: nothing stretched, cropped or moved.
sleep 2
kickoff=$(picture_shot wayland-kick-off "$box")
/usr/bin/convert "$kickoff" -resize 640x480! "$E2E_OUT/wayland-kick-off-640.png"
unlike=$(/usr/bin/compare -metric AE -fuzz 10% "$reference" "$E2E_OUT/wayland-kick-off-640.png" null: 2>&1 | awk '{print int($1)}')
echo "pixels unlike the X11 picture at 640 x 480: $unlike of 307200"
[ "$unlike" -lt 15000 ] || e2e_fail "the Wayland picture is not the X11 one scaled ($unlike pixels differ)"

echo "--- the pointer steers, P pauses"
# Five eighths of the way down the picture, in its middle, the craft stands still: only the
# blue craft moves the view then. Up and to the right it drives and turns.
e2e_wayland_pointer_to 640 450
press space
sleep 1
standing=$(picture_shot wayland-standing "$box")
sleep 1.5
before=$(picture_shot wayland-before-steer "$box")
still=$(e2e_pixels_differing "$standing" "$before" 960x660+0+0)
e2e_wayland_pointer_to 1050 60
sleep 1.5
after=$(picture_shot wayland-after-steer "$box")
moved=$(e2e_pixels_differing "$before" "$after" 960x660+0+0)
echo "3D pixels changed standing still: $still, while driving: $moved"
[ "$moved" -gt 100000 ] && [ "$moved" -gt $((still * 4)) ] ||
    e2e_fail "the view did not follow the pointer under Wayland"
press p
sleep 0.3
paused_a=$(picture_shot wayland-paused-a "$box")
sleep 1
paused_b=$(picture_shot wayland-paused-b "$box")
still=$(e2e_pixels_differing "$paused_a" "$paused_b")
echo "pixels changed in a second of pause: $still"
[ "$still" = 0 ] || e2e_fail "the picture moved while paused ($still pixels)"
press p
sleep 1
resumed=$(picture_shot wayland-resumed "$box")
moved=$(e2e_pixels_differing "$paused_b" "$resumed" 960x660+0+0)
echo "pixels changed after the second P: $moved"
[ "$moved" -gt 10000 ] || e2e_fail "the match did not go on after the second P"
echo "--- Alt+Enter to a window and back"
# Waits until the picture's box in the output is $1 (a pattern); prints it.
wait_for_box() {
    wait_for 60 picture_box_matches "$1" && echo "$E2E_FOUND" && return 0
    echo "the picture is at $E2E_FOUND, not $1" >&2
    return 1
}

picture_box_matches() {
    E2E_FOUND=$(e2e_wayland_picture_box "$(e2e_screenshot wayland-switch)")
    # shellcheck disable=SC2053 # a pattern
    [[ $E2E_FOUND == $1 ]]
}
for trip in 1 2; do
    xdotool key alt+Return
    windowed=$(wait_for_box "640x480+*") || e2e_fail "Alt+Enter gave no 640 x 480 window"
    xdotool key alt+Return
    back=$(wait_for_box "960x720+160+0") || e2e_fail "Alt+Enter did not return to full screen"
    echo "trip $trip: window at $windowed, full screen again at $back"
done
press q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q under Wayland: exit code $E2E_EXIT_CODE"

echo "--- --window, placed by the compositor, with the desktop entry's app_id"
WAYLAND_DEBUG=client SDL_AUDIODRIVER=dummy "$E2E_GAME" --window 2>"$E2E_OUT/wayland-debug.txt" &
E2E_GAME_PID=$!
box=$(e2e_wayland_wait_for_picture) || e2e_fail "no window under Wayland"
sleep "${E2E_SETTLE:-0.5}"
box=$(e2e_wayland_picture_box "$(e2e_screenshot wayland-window)")
echo "window: $box"
[ "${box%%+*}" = 640x480 ] || e2e_fail "--window on a 1280 x 720 output is $box, expected 640 x 480"
app_id=$(grep -o 'set_app_id("[^"]*")' "$E2E_OUT/wayland-debug.txt" | head -n 1)
echo "app_id: $app_id"
[ "$app_id" = 'set_app_id("io.github.skimflare.Skimflare")' ] || e2e_fail "app_id is $app_id"
echo "--- the About box through zenity"
IFS='x+' read -r w h x y <<<"$box"
e2e_wayland_pointer_to $((x + w / 2)) $((y + h / 2))
sleep 0.3
xdotool key alt+slash
wait_for_zenity || e2e_fail "Alt+/ showed no About box under Wayland"
sleep 1
e2e_screenshot wayland-about >/dev/null
echo "About box: $(ps -o args= -p "$(zenity_boxes | head -n 1)")"
close_zenity || e2e_fail "Return did not close the About box"
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended with the About box"
press q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q after the About box: exit code $E2E_EXIT_CODE"

echo "--- a missing model: its box through zenity, and the game goes on"
e2e_copy_game "$E2E_OUT/wayland-game"
rm "$E2E_OUT/wayland-game/media/ball.a3f"
SDL_AUDIODRIVER=dummy "$E2E_OUT/wayland-game/skimflare" 2>"$E2E_OUT/wayland-stderr.txt" &
E2E_GAME_PID=$!
wait_for_zenity || e2e_fail "no ERROR box for the missing model"
echo "ERROR box: $(ps -o args= -p "$(zenity_boxes | head -n 1)")"
ps -o args= -p "$(zenity_boxes | head -n 1)" | grep -q -- "--title ERROR" ||
    e2e_fail "the box is not the ERROR box"
sleep 1
e2e_screenshot wayland-error-box >/dev/null
close_zenity || e2e_fail "Return did not close the ERROR box"
e2e_wayland_wait_for_picture >/dev/null || e2e_fail "no picture after the ERROR box"
press q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q after the ERROR box: exit code $E2E_EXIT_CODE"

echo "--- the same without zenity: the box's text on standard error"
PATH=/nonexistent SDL_AUDIODRIVER=dummy "$E2E_OUT/wayland-game/skimflare" \
    2>"$E2E_OUT/wayland-stderr.txt" &
E2E_GAME_PID=$!
e2e_wayland_wait_for_picture >/dev/null || e2e_fail "no picture after the box that could not show"
grep "ERROR" "$E2E_OUT/wayland-stderr.txt"
grep -q "^skimflare: ERROR: .*media/ball.a3f" "$E2E_OUT/wayland-stderr.txt" ||
    e2e_fail "standard error does not carry the ERROR box: $(cat "$E2E_OUT/wayland-stderr.txt")"
press q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q after the box on standard error: exit code $E2E_EXIT_CODE"
echo PASS
