# A quit signal ends the box helpers the game started and no other process: a process the
# game inherited as its child (started by the shell that then became the game) lives on after
# SIGTERM, while the game plays and while its About box is up; the box goes with the game.
source "$(dirname "$0")/support.bash"

root=$(mktemp -d)
inherited=""
trap '[ -n "$inherited" ] && kill -9 "$inherited" 2>/dev/null; e2e_end_game_and_children; rm -rf "$root"' EXIT

# Starts the game through a shell that starts a sleeping child first and then becomes the
# game, so the sleeper's parent is the game. Sets $inherited to the sleeper's pid.
start_game_with_inherited_child() {
    rm -f "$root/pid"
    SDL_AUDIODRIVER=dummy bash -c 'sleep 300 & echo $! >"$1"; exec "$2"' _ "$root/pid" "$E2E_GAME" &
    E2E_GAME_PID=$!
    e2e_wait_for_picture || e2e_fail "no frame was drawn"
    inherited=$(cat "$root/pid")
    [ "$(ps -o ppid= -p "$inherited" | tr -d ' ')" = "$E2E_GAME_PID" ] ||
        e2e_fail "the sleeper $inherited is not the game's child"
}

expect_inherited_alive_after_term() {
    local what=$1
    kill -TERM "$E2E_GAME_PID"
    e2e_wait_exit 5
    echo "$what: exit code $E2E_EXIT_CODE"
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$what: SIGTERM gave exit code $E2E_EXIT_CODE"
    sleep 0.5
    kill -0 "$inherited" 2>/dev/null || e2e_fail "$what: the game's quit killed a process it never started"
    ps -o stat= -p "$inherited" | grep -q Z && e2e_fail "$what: the inherited process was ended"
    xwininfo -root -tree | grep -qF '"About' && e2e_fail "$what: the About box outlived the game"
    kill -9 "$inherited"
    inherited=""
    e2e_end_game_and_children
    E2E_XVFB_PID=""
}

e2e_start_x
start_game_with_inherited_child
expect_inherited_alive_after_term "playing"

e2e_start_x
start_game_with_inherited_child
xdotool key alt+slash
e2e_wait_for_window About 50 >/dev/null || e2e_fail "Alt+/ did not open the About box"
sleep 0.5
expect_inherited_alive_after_term "the About box up"
echo PASS
