# Starts a Wayland compositor of its own for one test: weston with its X11 backend, its output
# a window of the given size inside a fresh Xvfb (own_xvfb.bash), its socket in a runtime folder
# of its own, and a seat with a keyboard and a pointer that the X server's devices drive.
# Screenshots of the X root show the compositor's output; xdotool on the X server reaches the
# Wayland clients through it. Sourced by the end-to-end tests.
#   own_weston_start WIDTHxHEIGHT
# Sets OWN_WESTON_PID, OWN_XVFB_PID and exports DISPLAY, XDG_RUNTIME_DIR, WAYLAND_DISPLAY;
# returns 1 when the compositor does not answer within 60 s. own_weston_stop ends both.
source "$(dirname "${BASH_SOURCE[0]}")/own_xvfb.bash"

OWN_WESTON_PID=""
OWN_WESTON_RUNTIME=""

own_weston_start() {
    local size=$1
    own_xvfb_start -screen 0 "${size}x24" || return 1
    export DISPLAY=$OWN_XVFB_DISPLAY
    OWN_WESTON_RUNTIME=$(mktemp -d /tmp/own-weston.XXXXXX)
    chmod 700 "$OWN_WESTON_RUNTIME"
    export XDG_RUNTIME_DIR=$OWN_WESTON_RUNTIME
    # A plain dark background, no panel and no animations: the game's window is all that
    # changes on the output, and it shows at once.
    cat >"$OWN_WESTON_RUNTIME/weston.ini" <<'EOF'
[core]
idle-time=0
xwayland=false

[shell]
background-color=0xff203040
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=/bin/true
EOF
    weston --config="$OWN_WESTON_RUNTIME/weston.ini" --backend=x11-backend.so --use-pixman \
        --width="${size%x*}" --height="${size#*x}" --socket=wayland-test \
        >"$OWN_WESTON_RUNTIME/weston.log" 2>&1 &
    OWN_WESTON_PID=$!
    export WAYLAND_DISPLAY=wayland-test
    # The socket exists once the compositor listens; its output window is mapped before that.
    wait_for 60 own_weston_listening_or_gone
    own_weston_listening && return 0
    own_weston_stop
    return 1
}

own_weston_stop() {
    if [ -n "$OWN_WESTON_PID" ]; then
        kill "$OWN_WESTON_PID" 2>/dev/null
        wait "$OWN_WESTON_PID" 2>/dev/null
        OWN_WESTON_PID=""
    fi
    if [ -n "${OWN_XVFB_PID:-}" ]; then
        kill "$OWN_XVFB_PID" 2>/dev/null
        wait "$OWN_XVFB_PID" 2>/dev/null
        OWN_XVFB_PID=""
    fi
    if [ -n "$OWN_WESTON_RUNTIME" ]; then
        rm -rf "$OWN_WESTON_RUNTIME"
        OWN_WESTON_RUNTIME=""
    fi
}

own_weston_listening() {
    [ -S "$OWN_WESTON_RUNTIME/wayland-test" ] &&
        xwininfo -root -tree 2>/dev/null | grep -q "Weston Compositor"
}

own_weston_listening_or_gone() {
    own_weston_listening || ! kill -0 "$OWN_WESTON_PID" 2>/dev/null
}
