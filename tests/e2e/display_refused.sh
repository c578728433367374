# Displays the game cannot play on: it ends at once with the exit code it always had (0), and
# one line on standard error says why, so a player starting it from a terminal knows.
source "$(dirname "$0")/support.bash"

# Xvfb's screen and extensions, the game's arguments, what standard error must say
cases="-screen 0 320x240x24||no 640 x 480 mode or larger
-screen 0 640x480x8||needs 16 bits per pixel or more
-extension GLX -screen 0 640x480x24||no OpenGL on this display
-extension GLX -screen 0 640x480x24|--window|no OpenGL on this display"

while IFS='|' read -r server arguments expected; do
    # shellcheck disable=SC2086 # the server's arguments are words
    own_xvfb_start $server || e2e_fail "Xvfb did not start"
    E2E_XVFB_PID=$OWN_XVFB_PID
    export DISPLAY=$OWN_XVFB_DISPLAY
    # shellcheck disable=SC2086
    SDL_AUDIODRIVER=dummy timeout 20 "$E2E_GAME" $arguments 2>"$E2E_OUT/stderr.txt"
    code=$?
    echo "[$server] [$arguments]: exit code $code, said: $(cat "$E2E_OUT/stderr.txt")"
    [ "$code" = 0 ] || e2e_fail "[$server]: exit code $code, expected 0"
    [ "$(wc -l <"$E2E_OUT/stderr.txt")" = 1 ] || e2e_fail "[$server]: not one line on standard error"
    grep -qF "$expected" "$E2E_OUT/stderr.txt" || e2e_fail "[$server]: standard error lacks \"$expected\""
    e2e_cleanup
    E2E_XVFB_PID=""
done <<<"$cases"
echo PASS
