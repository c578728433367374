# Starts an Xvfb that picks its own display number (-displayfd): the server takes the first
# number whose lock file it manages to create, so suites starting servers at the same moment
# never end up on one display. Sourced by the test, benchmark and screenshot scripts.
#   own_xvfb_start [Xvfb arguments...]   e.g. own_xvfb_start -screen 0 1280x720x24
# The server never resets: by default an X server resets when its last client goes, and a
# client connecting during the reset (the game, just after a test's xwininfo) is refused.
# Sets OWN_XVFB_PID and OWN_XVFB_DISPLAY (":N") once the server accepts connections; returns 1
# when it does not start within 60 s.
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.bash"

own_xvfb_start() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$number_file" >/dev/null 2>&1 &
    OWN_XVFB_PID=$!
    OWN_XVFB_DISPLAY=""
    # The server writes its number and a newline only when it is ready for clients.
    wait_for 60 own_xvfb_ready_or_gone
    if [ "$(wc -l <"$number_file")" -ge 1 ]; then
        OWN_XVFB_DISPLAY=":$(head -n 1 "$number_file")"
        rm -f "$number_file"
        return 0
    fi
    rm -f "$number_file"
    kill "$OWN_XVFB_PID" 2>/dev/null
    OWN_XVFB_PID=""
    return 1
}

own_xvfb_ready_or_gone() {
    [ "$(wc -l <"$number_file")" -ge 1 ] || ! kill -0 "$OWN_XVFB_PID" 2>/dev/null
}
