#!/usr/bin/env bash
# Tries the README's two commands on a fresh minimal Debian 12 (scripts/fresh_root.bash), as
# root, the way a new user would: first the run command, ./scripts/run.sh --window, on an
# Xvfb of this machine's own (the game's window must appear, and Q must end the game with exit
# code 0), then the test command, ./scripts/test.sh. The root is made anew from the committed
# tree and removed after. Needs root; installs debootstrap, Xvfb and xdotool here if missing.
# Usage: sudo scripts/fresh_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fresh_root.bash
source tests/support/own_xvfb.bash
# The game in the root must get only the display made for it, and the tests none at all.
unset DISPLAY WAYLAND_DISPLAY

say() {
    echo "fresh check: $*" >&2
}

[ "$(id -u)" -eq 0 ] || { say "needs root (debootstrap, mount, chroot): run it as root"; exit 1; }
for tool in Xvfb:xvfb xdotool:xdotool; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        say "installing ${tool#*:}"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${tool#*:}"
    fi
done

start=$SECONDS
fresh_root_make . || { say "no fresh Debian root could be made (see above)"; exit 1; }
say "root ready after $((SECONDS - start)) s"

# The run command. Its first run installs and builds, so the window takes a while.
own_xvfb_start -screen 0 640x480x24 || { say "Xvfb did not start"; exit 1; }
FRESH_ROOT_ALSO_END+=("$OWN_XVFB_PID")
display=$OWN_XVFB_DISPLAY
run_result=""
DISPLAY=$display fresh_root_run "./scripts/run.sh --window" &
game_job=$!
window=""
# The first run installs and builds in the root: up to half an hour.
window_up_or_run_over() {
    window=$(DISPLAY=$display xdotool search --name SKIMFLARE 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] || ! kill -0 "$game_job" 2>/dev/null
}
wait_for 1800 window_up_or_run_over || true
if [ -z "$window" ] && kill -0 "$game_job" 2>/dev/null; then
    run_result="FAIL: no game window appeared within 30 minutes"
    # shellcheck disable=SC2046
    kill $(fresh_root_processes) 2>/dev/null || true
    wait "$game_job" || true
elif [ -z "$window" ]; then
    game_status=0
    wait "$game_job" || game_status=$?
    run_result="FAIL: no game window appeared (./scripts/run.sh --window ended with $game_status)"
else
    say "the game's window is up after $((SECONDS - start)) s; pressing Q"
    sleep 2
    DISPLAY=$display xdotool windowfocus --sync "$window" 2>/dev/null || true
    DISPLAY=$display xdotool keydown q
    sleep 0.25
    DISPLAY=$display xdotool keyup q
    run_over() { ! kill -0 "$game_job" 2>/dev/null; }
    wait_for 10 run_over || true
    if kill -0 "$game_job" 2>/dev/null; then
        run_result="FAIL: the game did not end within 10 s of Q"
    else
        game_status=0
        wait "$game_job" || game_status=$?
        if [ "$game_status" -eq 0 ]; then
            run_result="PASS: the window appeared and Q ended the game with exit code 0"
        else
            run_result="FAIL: Q ended the game with exit code $game_status"
        fi
    fi
fi
say "./scripts/run.sh --window: $run_result"

# The test command, on a display of its own making.
test_status=0
fresh_root_run ./scripts/test.sh || test_status=$?
if [ "$test_status" -eq 0 ]; then
    test_result="PASS"
else
    test_result="FAIL: exit code $test_status"
fi

say "after $((SECONDS - start)) s:"
say "  ./scripts/run.sh --window  $run_result"
say "  ./scripts/test.sh          $test_result"
[[ $run_result == PASS* && $test_result == PASS ]]
