# Without any display the game does not play on unseen: it ends at once with exit code 0
# (a video driver that shows nothing is taken only when SDL_VIDEODRIVER names it), saying in
# one line that no display could be opened and which one it tried.
source "$(dirname "$0")/support.bash"

# A display number no server runs on: the highest the lock files leave free.
unused=":$(for n in $(seq 999 -1 900); do [ -e "/tmp/.X$n-lock" ] || { echo "$n"; break; }; done)"

# Runs the game with the environment change $2 (arguments to env) and expects the message $3.
expect_no_display() {
    local what=$1 change=$2 expected=$3 said
    # shellcheck disable=SC2086
    env $change SDL_AUDIODRIVER=dummy "$E2E_GAME" 2>"$E2E_OUT/no-display.txt" &
    E2E_GAME_PID=$!
    e2e_wait_exit
    said=$(grep '^skimflare:' "$E2E_OUT/no-display.txt")
    echo "$what: exit code $E2E_EXIT_CODE, said: $said"
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$what: exit code $E2E_EXIT_CODE, expected 0 at once"
    [ "$(grep -c '^skimflare:' "$E2E_OUT/no-display.txt")" = 1 ] || e2e_fail "$what: not one line of the game's"
    grep -qF "skimflare: no display could be opened: $expected" "$E2E_OUT/no-display.txt" ||
        e2e_fail "$what: expected 'no display could be opened: $expected'"
}

expect_no_display "no display named" "-u DISPLAY -u WAYLAND_DISPLAY" \
    "neither DISPLAY nor WAYLAND_DISPLAY is set"
expect_no_display "an X display with no server" "-u WAYLAND_DISPLAY DISPLAY=$unused" \
    "tried the X display \"$unused\""
expect_no_display "a Wayland display with no compositor" \
    "-u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=skimflare-none" \
    "tried the Wayland display \"skimflare-none\""
echo PASS
