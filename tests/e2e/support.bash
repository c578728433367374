# Helpers for end-to-end tests: a fresh Xvfb per test, the real game binary, screenshots.
# Sourced by the test scripts; each test passes the game binary as its first argument. Each
# test writes its screenshots and logs into a folder of its own, E2E_OUT (ctest sets it to
# e2e-output/TEST beside the game; by hand it is e2e-output/SCRIPT), so tests run side by side.
# Every wait is wait_for (tests/support/wait_for.bash): a condition with a ceiling of seconds.
set -u

E2E_GAME=${1:?usage: test.sh path/to/skimflare}
E2E_OUT=${E2E_OUT:-$(dirname "$E2E_GAME")/e2e-output/$(basename "$0" .sh)}
mkdir -p "$E2E_OUT"
E2E_XVFB_PID=""
E2E_GAME_PID=""
E2E_WM_PID=""

# Every test plays with a settings folder of its own, empty until the test writes to it, so
# that neither the machine's settings nor another test's Alt+Enter reach it.
E2E_CONFIG=$(mktemp -d "${TMPDIR:-/tmp}/skimflare-e2e-config.XXXXXX")
export XDG_CONFIG_HOME=$E2E_CONFIG

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/wait_for.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../support/own_xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../support/own_weston.bash"
E2E_WM_PID=""

# Starts a fresh Xvfb with one screen of the given size and exports DISPLAY.
e2e_start_x() {
    local screen=${1:-640x480x24}
    own_xvfb_start -screen 0 "$screen" || e2e_fail "Xvfb did not start"
    E2E_XVFB_PID=$OWN_XVFB_PID
    export DISPLAY=$OWN_XVFB_DISPLAY
}

e2e_cleanup() {
    if [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null; then
        kill -9 "$E2E_GAME_PID" 2>/dev/null
    fi
    if [ -n "$E2E_WM_PID" ]; then
        kill "$E2E_WM_PID" 2>/dev/null
        wait "$E2E_WM_PID" 2>/dev/null
        E2E_WM_PID=""
    fi
    if [ -n "$OWN_WESTON_PID" ]; then
        own_weston_stop
        E2E_XVFB_PID=""
    fi
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
    fi
    rm -rf "$E2E_CONFIG"
}
trap e2e_cleanup EXIT

# Starts the game (with the arguments given) with sound on the dummy driver (or as the caller
# set it).
e2e_start_game() {
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$E2E_GAME" "$@" &
    E2E_GAME_PID=$!
    e2e_wait_for_picture || true
    sleep "${E2E_SETTLE:-0.5}"
}

# Starts the game with its standard error in $E2E_OUT/stderr.txt and waits for its window.
e2e_start_game_to_window() {
    SDL_AUDIODRIVER=dummy "$E2E_GAME" "$@" 2>"$E2E_OUT/stderr.txt" &
    E2E_GAME_PID=$!
    e2e_wait_for_window SKIMFLARE 120 >/dev/null || e2e_fail "the game window did not appear"
}

# Whether the screen shows a drawn frame: the top of the picture is the sky, never black. The
# picture's top is the display's in full screen; in a window (which a window manager may frame,
# or which may sit in the middle of a larger display) and between bars above and below, it is
# the top of the 4:3 picture that fills the game's client area.
e2e_picture_shows() {
    local x=-1 y=-1 window geometry width height picture_height
    window=$(e2e_game_window)
    [ -z "$window" ] || geometry=$(e2e_window_geometry "$window" 2>/dev/null)
    if [[ ${geometry:-} =~ ^([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)$ ]]; then
        width=${BASH_REMATCH[1]}
        height=${BASH_REMATCH[2]}
        picture_height=$((width * 3 / 4 < height ? width * 3 / 4 : height))
        x=$((BASH_REMATCH[3] + width / 2))
        y=$((BASH_REMATCH[4] + (height - picture_height) / 2 + 2))
    fi
    xwd -root -silent | /usr/bin/convert xwd:- \
        -format "%[fx:int(255*p{w/2,2}.b)] %[fx:$x < 0 ? 0 : int(255*p{$x,$y}.b)]" info: |
        awk '{ exit !($1 > 0 || $2 > 0) }'
}

# Waits for the game's window and then for a drawn frame (the window shows before the media
# load). Fails (status 1) when no frame shows within $1 seconds (default 120: a sanitizer build
# on a loaded machine takes a minute to start).
e2e_wait_for_picture() {
    e2e_wait_for_window SKIMFLARE 120 >/dev/null || e2e_fail "the game window did not appear"
    wait_for "${1:-120}" e2e_picture_shows
}

# Whether a top-level window whose name begins with $1 exists; sets E2E_FOUND to its id.
e2e_window_named() {
    E2E_FOUND=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1" | head -n 1 | awk '{print $1}')
    [ -n "$E2E_FOUND" ]
}

# Waits up to $2 seconds (default 120) until a top-level window whose name begins with $1
# exists; prints its id.
e2e_wait_for_window() {
    wait_for "${2:-120}" e2e_window_named "$1" || return 1
    echo "$E2E_FOUND"
}

# Closes the message box with window id $1 by pressing Return on it; fails when it stays.
# A box is in the tree before it is mapped, and an unmapped window cannot take the focus
# (xdotool then sends no key), so it waits until the box shows.
e2e_close_box() {
    local box=$1 helpers=""
    wait_for 30 e2e_window_viewable "$box"
    wait_for 10 xdotool windowfocus "$box" 2>/dev/null
    [ -z "${E2E_GAME_PID:-}" ] || helpers=$(ps -o pid= --ppid "$E2E_GAME_PID" | tr '\n' ' ')
    xdotool key Return
    wait_for 30 e2e_box_closed "$box" "$helpers"
}

e2e_window_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'
}

# A box is closed once its window is gone or once the game's child process that showed it has
# ended: each box is an X client of its own, and the game's next box takes the closed one's
# window ID, often its shape too.
e2e_box_closed() {
    local helper
    xwininfo -id "$1" >/dev/null 2>&1 || return 0
    for helper in $2; do
        kill -0 "$helper" 2>/dev/null || return 0
    done
    return 1
}

e2e_game_gone() {
    ! kill -0 "$E2E_GAME_PID" 2>/dev/null
}

# Waits up to $1 seconds (default 30) for the game to exit and sets E2E_EXIT_CODE (124 when it
# did not). Not for $( ): only this shell can wait for its own child.
e2e_wait_exit() {
    E2E_EXIT_CODE=124
    wait_for "${1:-30}" e2e_game_gone || return 0
    wait "$E2E_GAME_PID"
    E2E_EXIT_CODE=$?
    E2E_GAME_PID=""
}

# Writes a screenshot of the whole screen to $E2E_OUT/$1.png, compressed lightly: the default
# level took 1.6 times as long for files a third smaller, and the tests take hundreds.
e2e_screenshot() {
    xwd -root -silent | /usr/bin/convert xwd:- -define png:compression-level=1 "png:$E2E_OUT/$1.png" ||
        e2e_fail "screenshot failed"
    echo "$E2E_OUT/$1.png"
}

# Prints the colour of one pixel of a screenshot as "r,g,b".
e2e_pixel() {
    /usr/bin/convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Fraction (0..1) of the image's pixels within $3 (0..1 of full range) of colour $2 ("r,g,b").
e2e_colour_fraction() {
    local image=$1 colour=$2 fuzz=${3:-3%}
    local total match
    total=$(/usr/bin/convert "$image" -format "%[fx:w*h]" info:)
    match=$(/usr/bin/convert "$image" -fuzz "$fuzz" -fill white -opaque "rgb($colour)" \
        -fill black +opaque white -format "%[fx:mean*w*h]" info:)
    awk -v m="$match" -v t="$total" 'BEGIN { printf "%.4f\n", m / t }'
}

# Writes screenshot $E2E_OUT/$1.png once the view (crop $2) has stopped changing, as at
# kick-off once the glide there is over: the same as a screenshot at least a second and a half
# older (a sanitized game on a loaded machine can show one frame of the glide for a good part
# of a second). Fails after 60 s.
e2e_settled_screenshot() {
    local name=$1 crop=$2
    rm -f "$E2E_OUT/.settling.png"
    wait_for 60 e2e_view_settled "$name" "$crop" || e2e_fail "the view did not settle for $name"
    echo "$E2E_OUT/$name.png"
}

e2e_view_settled() {
    local shot now
    shot=$(e2e_screenshot "$1")
    now=$(date +%s%N)
    if [ -f "$E2E_OUT/.settling.png" ] &&
        [ "$(e2e_pixels_differing "$E2E_OUT/.settling.png" "$shot" "$2")" = 0 ]; then
        [ $((now - E2E_SETTLING_SINCE)) -ge 1500000000 ]
        return
    fi
    cp "$shot" "$E2E_OUT/.settling.png"
    E2E_SETTLING_SINCE=$now
    return 1
}

# Number of pixels that differ between two images (within a small fuzz), optionally inside a
# crop geometry such as 160x30+0+450.
e2e_pixels_differing() {
    local a=$1 b=$2 crop=${3:-}
    if [ -n "$crop" ]; then
        /usr/bin/convert "$a" -crop "$crop" +repage "$E2E_OUT/.crop-a.png"
        /usr/bin/convert "$b" -crop "$crop" +repage "$E2E_OUT/.crop-b.png"
        a="$E2E_OUT/.crop-a.png"
        b="$E2E_OUT/.crop-b.png"
    fi
    /usr/bin/compare -metric AE -fuzz 4% "$a" "$b" null: 2>&1 | head -n 1 | awk '{print int($1)}'
}

# Number of near-white pixels inside a crop geometry.
e2e_white_pixels() {
    /usr/bin/convert "$1" -crop "$2" +repage -fuzz 10% -fill white -opaque white \
        -fill black +opaque white -format "%[fx:int(mean*w*h+0.5)]" info:
}

# Presses a key long enough for the next frames to see it held (the game polls its key table
# once per 0.03 s frame, so a bare press and release can fall between two frames).
e2e_hold_key() {
    xdotool keydown "$1"
    sleep "${2:-0.25}"
    xdotool keyup "$1"
}

# Mean colour "r,g,b" of a crop geometry.
e2e_mean_colour() {
    /usr/bin/convert "$1" -crop "$2" +repage -scale 1x1! \
        -format "%[fx:int(255*p{0,0}.r)],%[fx:int(255*p{0,0}.g)],%[fx:int(255*p{0,0}.b)]" info:
}

# Fails unless both top corners of a screenshot show sky (blue above red) and both bottom
# corners field (green above red and blue).
e2e_expect_sky_and_field() {
    local shot=$1 crop r g b
    for crop in 40x40+0+0 40x40+600+0; do
        IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" $crop)"
        echo "top corner $crop: $r,$g,$b"
        [ "$b" -gt "$r" ] && [ "$b" -gt 60 ] || e2e_fail "top corner $crop is not sky ($r,$g,$b)"
    done
    for crop in 40x30+0+410 40x30+600+410; do
        IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" $crop)"
        echo "bottom corner $crop: $r,$g,$b"
        [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || e2e_fail "bottom corner $crop is not field ($r,$g,$b)"
    done
}

# Steers right and drives forward for a while from the view in screenshot $1; fails unless
# the view turns and moves. Writes the new view as $2.png.
e2e_expect_view_follows_mouse() {
    local before=$1 name=$2 after moved
    xdotool mousemove 560 60
    sleep 1.5
    after=$(e2e_screenshot "$name")
    moved=$(e2e_pixels_differing "$before" "$after" 640x440+0+0)
    echo "3D pixels changed while driving: $moved"
    [ "$moved" -gt 5000 ] || e2e_fail "the view did not follow the mouse"
}

# Copies the game and its media into a folder of its own, $1 (the game looks for media beside
# its executable, so the copy reads the copied media).
e2e_copy_game() {
    mkdir -p "$1"
    cp "$E2E_GAME" "$1/skimflare"
    cp -r "$(dirname "$E2E_GAME")/media" "$1/media"
}

# Starts the game $1 (with arguments after it) with standard error into $E2E_OUT/stderr.txt,
# closes every "ERROR" box set-up shows, and waits for the first frame. Sets E2E_BOXES to the
# number of boxes closed; fails when no frame is drawn within 120 seconds.
e2e_start_game_through_boxes() {
    local game=$1
    shift
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" "$@" 2>"$E2E_OUT/stderr.txt" &
    E2E_GAME_PID=$!
    e2e_wait_for_window SKIMFLARE 120 >/dev/null || e2e_fail "the game window did not appear"
    E2E_BOXES=0
    wait_for 120 e2e_close_boxes_until_picture || e2e_fail "no frame was drawn within 120 seconds"
}

# Closes an "ERROR" box when one is up, counting it in E2E_BOXES; succeeds once a frame shows.
e2e_close_boxes_until_picture() {
    local box
    box=$(xwininfo -root -tree 2>/dev/null | grep -F '"ERROR"' | head -n 1 | awk '{print $1}')
    if [ -n "$box" ]; then
        E2E_BOXES=$((E2E_BOXES + 1))
        e2e_close_box "$box" || e2e_fail "Return did not close box $E2E_BOXES"
        return 1
    fi
    e2e_picture_shows
}

# Ends a game that a test left running together with any box it has up (a box is a child
# process of the game and would outlive it).
e2e_end_game_and_children() {
    if [ -n "$E2E_GAME_PID" ]; then
        local child
        for child in $(ps -o pid= --ppid "$E2E_GAME_PID"); do
            kill -9 "$child" 2>/dev/null
        done
    fi
    e2e_cleanup
}

# Starts openbox on the test's X server and waits until it manages windows. The root names the
# manager's check window early in its start, and a window mapped then may be left unmapped for
# good (seen on fresh machines, most of all while fontconfig's cache lacks the X fonts, see
# scripts/setup.sh): the game's window would never show or switch the display. So a window of
# the test's own must be framed first; a manager that leaves it alone is started again.
e2e_start_openbox() {
    local attempt
    for attempt in 1 2 3; do
        openbox >>"$E2E_OUT/openbox.log" 2>&1 &
        E2E_WM_PID=$!
        wait_for 30 e2e_window_manager_runs || e2e_fail "openbox did not start"
        e2e_openbox_frames_a_window && return 0
        echo "openbox framed no window within 30 s (start $attempt); starting it again" >&2
        kill "$E2E_WM_PID" 2>/dev/null
        wait "$E2E_WM_PID" 2>/dev/null
    done
    e2e_fail "openbox manages no window"
}

# Maps a window of the test's own and waits up to 30 s until the manager frames it, asking for
# it to be mapped again every 5 s; closes it again.
e2e_openbox_frames_a_window() {
    local probe status=0
    xlogo -geometry 40x40+0+0 -title e2e-manager-probe 2>/dev/null &
    probe=$!
    E2E_PROBE_ASKED=$((${EPOCHREALTIME/./} / 1000))
    wait_for 30 e2e_probe_framed || status=1
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    wait_for 30 e2e_window_gone e2e-manager-probe
    return "$status"
}

e2e_probe_framed() {
    local now
    e2e_window_framed e2e-manager-probe && return 0
    now=$((${EPOCHREALTIME/./} / 1000))
    if [ -n "${E2E_FOUND:-}" ] && [ $((now - E2E_PROBE_ASKED)) -ge 5000 ]; then
        E2E_PROBE_ASKED=$now
        xdotool windowmap "$E2E_FOUND" 2>/dev/null
    fi
    return 1
}

# Whether the manager has framed the top-level window named $1 (it sets the frame's extents).
e2e_window_framed() {
    e2e_window_named "$1" && xprop -id "$E2E_FOUND" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}

e2e_window_gone() {
    ! e2e_window_named "$1"
}

e2e_window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# Waits until the window manager has given the focus to a window whose name contains $1. A
# window mapped while the manager was still starting is managed without the focus, so every
# two seconds the window is asked for once more.
e2e_wait_active() {
    E2E_ACTIVE_ASKED=$((${EPOCHREALTIME/./} / 1000))
    wait_for 30 e2e_active_is "$1" || e2e_fail "the focus did not go to $1"
}

e2e_active_is() {
    local id now
    xdotool getactivewindow getwindowname 2>/dev/null | grep -qF "$1" && return 0
    now=$((${EPOCHREALTIME/./} / 1000))
    if [ $((now - E2E_ACTIVE_ASKED)) -ge 2000 ]; then
        E2E_ACTIVE_ASKED=$now
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && xdotool windowactivate "$id" 2>/dev/null
    fi
    return 1
}

# Number of frames the game presented (lines its SKIMFLARE_SWAP_LOG file $1 gained) during
# the next $2 seconds.
e2e_frames_shown_during() {
    local before after
    before=$(wc -l <"$1")
    sleep "$2"
    after=$(wc -l <"$1")
    echo $((after - before))
}

# The client area "WxH+X+Y" of the window with id $1 (inside any frame).
e2e_window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
}

# The display's current mode "WxH".
e2e_screen_mode() {
    xrandr 2>/dev/null | awk '/^Screen 0:/ {gsub(",", "", $10); print $8 "x" $10}'
}

# Gives the test's X server a 640 x 480 mode beside its own, as a monitor has, so that the game
# can switch the display to it; status 1 when the server takes no such mode. Xvfb forgets it
# when its last client goes, so a client (the window manager) must stay connected.
e2e_add_game_mode() {
    xrandr --newmode 640x480_60 25.175 640 656 752 800 480 490 492 525 -hsync -vsync &&
        xrandr --addmode screen 640x480_60 && xrandr | grep -q '^ *640x480_60 '
}

# Starts weston (its X11 backend inside a fresh Xvfb of size $1, tests/support/own_weston.bash)
# and has the game run under it through SDL's Wayland driver. Screenshots then show weston's
# output, and xdotool reaches the game through it.
e2e_start_wayland() {
    own_weston_start "$1" || e2e_fail "weston did not start: $(cat "$OWN_WESTON_RUNTIME/weston.log" 2>/dev/null)"
    E2E_XVFB_PID=$OWN_XVFB_PID
    export SDL_VIDEODRIVER=wayland
}

# Puts weston's pointer at ($1, $2) of its output. Its X11 backend moves the pointer by how far
# the X pointer moved, from where it was, so the X pointer first goes far beyond the top-left
# corner's reach and the pointer stops there.
e2e_wayland_pointer_to() {
    local size
    size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    xdotool mousemove $((${size%x*} - 1)) $((${size#*x} - 1))
    sleep 0.05
    xdotool mousemove 0 0
    sleep 0.05
    xdotool mousemove "$1" "$2"
    sleep 0.1
}

# An opening by a 25 x 25 square, what -morphology Open Square:12 does (whatever is narrower
# than the square goes), as erosions and dilations by a row and a column of 25: the same pixels in
# an eighth of the time (0.44 s a screenshot rather than 3.3), and a wait asks it again and again.
E2E_OPEN_25=(-morphology Erode Rectangle:25x1 -morphology Erode Rectangle:1x25
    -morphology Dilate Rectangle:25x1 -morphology Dilate Rectangle:1x25)

# Where the game's picture shows in a screenshot under weston, "WxH+X+Y": the bounding box of
# everything brighter than weston's background (32,48,64), so a full-screen game's black bars,
# a window's frame (libdecor's near-black title bar, its shadow) and the background all count
# as background; the pointer and the title's text, thinner than 12 pixels, are left out.
e2e_wayland_picture_box() {
    /usr/bin/convert "$1" -separate -evaluate-sequence max -threshold 27% \
        "${E2E_OPEN_25[@]}" -format '%@' info: 2>/dev/null
}

# Where the game's window shows in a screenshot under weston, frame and shadow included: the
# bounding box of everything unlike weston's background.
e2e_wayland_window_box() {
    /usr/bin/convert "$1" -fuzz 2% -fill black -opaque "rgb(32,48,64)" -fill white +opaque black \
        "${E2E_OPEN_25[@]}" -format '%@' info: 2>/dev/null
}

# Waits until the game's picture shows under weston, sky at its top; prints its box. Fails after
# $1 seconds (default 120).
e2e_wayland_wait_for_picture() {
    wait_for "${1:-120}" e2e_wayland_picture_shows || return 1
    echo "$E2E_FOUND"
}

# Whether the game's picture shows under weston; sets E2E_FOUND to its box.
e2e_wayland_picture_shows() {
    # Read back at once by the two checks below: left uncompressed.
    local shot="$E2E_OUT/.wait.miff" box w h x y r g b
    xwd -root -silent | /usr/bin/convert xwd:- "miff:$shot"
    box=$(e2e_wayland_picture_box "$shot")
    IFS='x+' read -r w h x y <<<"$box"
    [ "${w:-0}" -ge 100 ] && [ "${h:-0}" -ge 100 ] || return 1
    IFS=, read -r r g b <<<"$(e2e_pixel "$shot" $((x + w / 2)) $((y + 3)))"
    [ "$b" -gt 150 ] && [ "$b" -gt $((r + 40)) ] || return 1
    E2E_FOUND=$box
}

# How many pixels in a row are near black, from ($2, $3) of screenshot $1 stepping toward $4
# (left, right, up or down) up to the image's edge.
e2e_dark_run() {
    local image=$1 x=$2 y=$3 toward=$4 crop
    local size
    size=$(/usr/bin/convert "$image" -format '%w %h' info:)
    local width=${size% *} height=${size#* }
    case $toward in
    right) crop="$((width - x))x1+$x+$y" ;;
    left) crop="$((x + 1))x1+0+$y" ;;
    down) crop="1x$((height - y))+$x+$y" ;;
    up) crop="1x$((y + 1))+$x+0" ;;
    esac
    /usr/bin/convert "$image" -crop "$crop" +repage -depth 8 txt:- | awk -v toward="$toward" '
        NR > 1 { split($2, c, /[(),]/); dark[n++] = (c[2] < 24 && c[3] < 24 && c[4] < 24) }
        END {
            run = 0
            if (toward == "left" || toward == "up") {
                for (i = n - 1; i >= 0 && dark[i]; i--) run++
            } else {
                for (i = 0; i < n && dark[i]; i++) run++
            }
            print run
        }'
}

# Fails unless the screen, $1 pixels wide, shows black bars of exactly $2 pixels at its left
# and its right on each of the rows after that; looks again for up to 30 s (the frames after a
# switch or a resize come when they come), keeping the last look as $E2E_OUT/NAME.png ($3).
e2e_expect_side_bars() {
    local width=$1 bar=$2 name=$3
    shift 3
    wait_for 30 e2e_side_bars_are "$width" "$bar" "$name" "$@"
    echo "$E2E_FOUND"
    [ -z "$E2E_WHY" ] || e2e_fail "$name: $E2E_WHY"
}

e2e_side_bars_are() {
    local width=$1 bar=$2 name=$3 shot row left right
    shift 3
    shot=$(e2e_screenshot "$name")
    E2E_FOUND="$name:"
    E2E_WHY=""
    for row in "$@"; do
        left=$(e2e_dark_run "$shot" 0 "$row" right)
        right=$(e2e_dark_run "$shot" $((width - 1)) "$row" left)
        E2E_FOUND="$E2E_FOUND row $row, bars $left and $right pixels wide;"
        [ "$left" = "$bar" ] && [ "$right" = "$bar" ] ||
            E2E_WHY="bars of $left and $right pixels on row $row, expected $bar"
    done
    [ -z "$E2E_WHY" ]
}

# The HUD strip's size "W H" in a screenshot $1 whose picture has its bottom-left corner at
# ($2, $3): black from the corner rightward along its bottom rows and upward along its right
# end, where the text never reaches.
e2e_strip_size() {
    local image=$1 left=$2 bottom=$3 width height
    width=$(e2e_dark_run "$image" "$left" $((bottom - 2)) right)
    height=$(e2e_dark_run "$image" $((left + width - 3)) "$bottom" up)
    echo "$width $height"
}

# The X window of the game (its client area, inside any frame).
e2e_game_window() {
    xwininfo -root -tree | grep -F '"SKIMFLARE"' | head -n 1 | awk '{print $1}'
}

# Waits until the game's client area has the size $1.
e2e_wait_for_size() {
    wait_for 30 e2e_window_size_is "$1" && return 0
    echo "the window is $E2E_FOUND, not $1" >&2
    return 1
}

# Whether the game's client area has the size $1; sets E2E_FOUND to its geometry.
e2e_window_size_is() {
    E2E_FOUND=$(e2e_window_geometry "$(e2e_game_window)")
    [ "${E2E_FOUND%%+*}" = "$1" ]
}

# Measures the picture inside the game's client area: the bars at its sides (or above and
# below) and the HUD strip; fails unless the picture has the shape of 640 x 480 and fills the
# window one way. The frames after a resize come when they come: it looks again until the
# picture is right or 30 s have passed, then prints what it found.
e2e_expect_letterboxed_picture() {
    wait_for 30 e2e_picture_letterboxed "$1"
    echo "$E2E_FOUND"
    [ -z "$E2E_WHY" ] || e2e_fail "$1: $E2E_WHY"
}

# One look for e2e_expect_letterboxed_picture: sets E2E_FOUND to the measures, E2E_WHY to what is
# wrong (empty when nothing is).
e2e_picture_letterboxed() {
    local name=$1 shot geometry w h x y pw ph left right top strip_w strip_h aspect r g b
    shot=$(e2e_screenshot "$name")
    geometry=$(e2e_window_geometry "$(e2e_game_window)")
    IFS='x+' read -r w h x y <<<"$geometry"
    left=$(e2e_dark_run "$shot" "$x" $((y + h / 3)) right)
    right=$(e2e_dark_run "$shot" $((x + w - 1)) $((y + h / 3)) left)
    top=$(e2e_dark_run "$shot" $((x + w / 2)) "$y" down)
    pw=$((w - left - right))
    ph=$((h - 2 * top))
    read -r strip_w strip_h <<<"$(e2e_strip_size "$shot" $((x + left)) $((y + h - top - 1)))"
    aspect=$(awk -v w="$strip_w" -v h="$strip_h" 'BEGIN { printf "%.2f", (h > 0 ? w / h : 0) }')
    E2E_FOUND="$name: window $geometry, picture ${pw}x$ph (bars $left, $right, $top above), strip ${strip_w}x$strip_h ($aspect)"
    E2E_WHY=""
    # 640 x 480 scaled to the window's width or height, a pixel of rounding either way.
    if [ "$top" -gt 1 ]; then
        if ! { [ "$left" -le 1 ] && [ "$right" -le 1 ]; }; then
            E2E_WHY="bars on all sides"
        elif ! { [ $((pw * 3 - ph * 4)) -le 4 ] && [ $((ph * 4 - pw * 3)) -le 4 ]; }; then
            E2E_WHY="picture ${pw}x$ph is not 4:3"
        fi
    else
        if ! { [ $((left - right)) -le 1 ] && [ $((right - left)) -le 1 ]; }; then
            E2E_WHY="the picture is off centre"
        elif ! { [ $((pw * 3 - h * 4)) -le 4 ] && [ $((h * 4 - pw * 3)) -le 4 ]; }; then
            E2E_WHY="picture ${pw}x$h is not 4:3"
        fi
    fi
    [ -n "$E2E_WHY" ] && return 1
    if ! awk -v a="$aspect" 'BEGIN { exit !(a > 4.9 && a < 5.8) }'; then
        E2E_WHY="the strip's shape is not kept ($aspect)"
        return 1
    fi
    IFS=, read -r r g b <<<"$(e2e_pixel "$shot" $((x + left + pw / 2)) $((y + top + 3)))"
    if ! { [ "$b" -gt "$r" ] && [ "$b" -gt 100 ]; }; then
        E2E_WHY="no sky at the picture's top ($r,$g,$b)"
        return 1
    fi
}
