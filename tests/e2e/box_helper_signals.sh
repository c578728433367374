# What the game starts to show a box runs with the default signal mask, so it can be ended
# from outside like any program: the About box's helper (a forked copy of the game on X11,
# zenity under Wayland) blocks no signal, SIGTERM to it closes the box, and the game plays on
# and ends with Q.
source "$(dirname "$0")/support.bash"

trap 'e2e_end_game_and_children' EXIT

# The game's child process whose command is $1, once there is one.
wait_for_helper() {
    wait_for 30 helper_runs "$1" && echo "$E2E_FOUND"
}

helper_runs() {
    E2E_FOUND=$(ps -o pid=,comm= --ppid "$E2E_GAME_PID" | awk -v c="$1" '$2 == c {print $1}' | head -n 1)
    [ -n "$E2E_FOUND" ]
}

# Whether process $1 has ended (or is a zombie its parent has yet to take), from one look at
# it: asked twice, a zombie the game took in between looked alive to the first question and
# gone to the second.
helper_ended() {
    local stat
    stat=$(ps -o stat= -p "$1") || return 0
    [[ $stat == *Z* ]]
}

# Checks the helper $1's blocked signals, ends it with SIGTERM and expects the game to go on.
expect_helper_ends_on_term() {
    local what=$1 helper=$2 blocked
    blocked=$(awk '/^SigBlk:/ {print $2}' "/proc/$helper/status")
    echo "$what: helper $helper, SigBlk $blocked"
    [ "$blocked" = 0000000000000000 ] || e2e_fail "$what: the box's helper blocks signals ($blocked)"
    kill -TERM "$helper"
    wait_for 30 helper_ended "$helper"
    helper_ended "$helper" || e2e_fail "$what: SIGTERM left the box's helper running"
    sleep 0.5
    kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "$what: the game ended with its box's helper"
}

echo "--- X11"
e2e_start_x
e2e_start_game
game_comm=$(ps -o comm= -p "$E2E_GAME_PID")
xdotool key alt+slash
e2e_wait_for_window About 50 >/dev/null || e2e_fail "Alt+/ did not open the About box"
helper=$(wait_for_helper "$game_comm") || e2e_fail "no helper process shows the About box"
expect_helper_ends_on_term "X11" "$helper"
xwininfo -root -tree | grep -qF '"About' && e2e_fail "X11: the About box stayed up"
xdotool key --window "$(e2e_game_window)" q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "X11: Q after the box: exit code $E2E_EXIT_CODE"
e2e_cleanup
E2E_XVFB_PID=""
unset DISPLAY

echo "--- Wayland"
e2e_start_wayland 1280x720
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy "$E2E_GAME" &
E2E_GAME_PID=$!
e2e_wayland_wait_for_picture >/dev/null || e2e_fail "no picture under Wayland"
xdotool key alt+slash
helper=$(wait_for_helper zenity) || e2e_fail "Alt+/ showed no About box under Wayland"
sleep 0.5
expect_helper_ends_on_term "Wayland" "$helper"
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Wayland: Q after the box: exit code $E2E_EXIT_CODE"
echo PASS
