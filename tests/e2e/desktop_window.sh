# --window under a window manager (openbox) is an ordinary desktop window: framed and titled
# SKIMFLARE, placed by the manager, movable, resizable and maximisable, with the picture scaled
# into whatever size it has and its shape kept; it opens at 640 x 480 or the largest whole
# multiple the desktop holds. Its class is the desktop entry's ID, which the entry names as
# StartupWMClass, unless the environment names another.
source "$(dirname "$0")/support.bash"

entry=$(dirname "$0")/../../packaging/io.github.skimflare.Skimflare.desktop
app_id=io.github.skimflare.Skimflare

echo "--- the entry names the window's class"
grep -qx "StartupWMClass=$app_id" "$entry" || e2e_fail "the desktop entry names no StartupWMClass=$app_id"

echo "--- a 1920 x 1080 desktop: twice 640 x 480"
e2e_start_x 1920x1080x24
e2e_start_openbox
SDL_AUDIODRIVER=dummy "$E2E_GAME" --window &
E2E_GAME_PID=$!
e2e_wait_for_window SKIMFLARE 120 >/dev/null || e2e_fail "the game window did not appear"
e2e_wait_for_size 1280x960 || e2e_fail "--window did not open at 1280 x 960 on 1920 x 1080"
window=$(e2e_game_window)
sleep 2
echo "opened: client $(e2e_window_geometry "$window")"
title=$(xprop -id "$window" _NET_WM_NAME | sed 's/.*= //')
class=$(xprop -id "$window" WM_CLASS | sed 's/.*= //')
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "title $title, class $class, frame extents $extents"
[ "$title" = '"SKIMFLARE"' ] || e2e_fail "the title is $title"
[ "$class" = "\"$app_id\", \"$app_id\"" ] || e2e_fail "WM_CLASS is $class"
[ "$(cut -d, -f3 <<<"$extents" | tr -d ' ')" -gt 0 ] || e2e_fail "no title bar: frame extents $extents"
for action in MOVE RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN; do
    grep -q "_NET_WM_ACTION_$action" <<<"$actions" || e2e_fail "the manager does not allow $action"
done
grep -q "specified location" <<<"$hints" && e2e_fail "the game chose its own position: $hints"
e2e_expect_letterboxed_picture opened-twice

echo "--- moved by the manager"
before=$(e2e_window_geometry "$window")
xdotool windowmove "$window" 100 50
sleep 0.5
after=$(e2e_window_geometry "$window")
echo "moved from $before to $after"
[ "$after" != "$before" ] || e2e_fail "the window did not move"
e2e_expect_letterboxed_picture moved

echo "--- resized narrow and wide: the picture keeps its shape"
xdotool windowsize "$window" 1000 500
e2e_wait_for_size 1000x500 || e2e_fail "the window did not take 1000 x 500"
e2e_expect_letterboxed_picture wide
xdotool windowsize "$window" 500 700
e2e_wait_for_size 500x700 || e2e_fail "the window did not take 500 x 700"
e2e_expect_letterboxed_picture tall
echo "--- resized while paused: the paused frame is drawn again at the new size"
e2e_hold_key p
xdotool windowsize "$window" 900 800
e2e_wait_for_size 900x800 || e2e_fail "the window did not take 900 x 800"
e2e_expect_letterboxed_picture paused-resized
e2e_hold_key p

echo "--- maximised"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
maximised() {
    [ "$(e2e_window_geometry "$window" | cut -dx -f1)" = 1918 ]
}
wait_for 30 maximised
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ || e2e_fail "the window is not maximised"
e2e_expect_letterboxed_picture maximised
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
e2e_cleanup
E2E_XVFB_PID=""

echo "--- a 1280 x 720 desktop: 640 x 480; a class named by the environment wins"
e2e_start_x 1280x720x24
e2e_start_openbox
SDL_VIDEO_X11_WMCLASS=my-own-class SDL_AUDIODRIVER=dummy "$E2E_GAME" --window &
E2E_GAME_PID=$!
e2e_wait_for_window SKIMFLARE 120 >/dev/null || e2e_fail "the game window did not appear"
e2e_wait_for_size 640x480 || e2e_fail "--window did not open at 640 x 480 on 1280 x 720"
window=$(e2e_game_window)
class=$(xprop -id "$window" WM_CLASS | sed 's/.*= //')
echo "opened: client $(e2e_window_geometry "$window"), class $class"
[ "$class" = '"my-own-class", "my-own-class"' ] || e2e_fail "the environment's class was not kept: $class"
sleep 1.5
e2e_expect_letterboxed_picture opened-once
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
echo PASS
