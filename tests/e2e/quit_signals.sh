# The signals that ask a program to end (a closed terminal's SIGHUP, Ctrl+C's SIGINT, SIGTERM
# from a session ending, Ctrl+\'s SIGQUIT) take the game's normal quit path within a second:
# display restored, everything shut down, exit code 0. Also while the About box or a start-up
# "ERROR" box is up: the box goes with the game, its text not printed. SIGPIPE is ignored.
source "$(dirname "$0")/support.bash"

root=$(mktemp -d)
trap 'e2e_end_game_and_children; rm -rf "$root"' EXIT
e2e_copy_game "$root/no-ball"
rm "$root/no-ball/media/ball.a3f"

# Sends $1 and expects the game to have ended with 0 within two seconds (one is the goal; the
# second is room for a loaded machine). Prints how long it took.
expect_quit_on() {
    local signal=$1 what=$2 start end
    start=$(date +%s%N)
    kill -"$signal" "$E2E_GAME_PID"
    e2e_wait_exit 2
    end=$(date +%s%N)
    echo "$what, SIG$signal: exit code $E2E_EXIT_CODE after $(((end - start) / 1000000)) ms"
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$what: SIG$signal gave exit code $E2E_EXIT_CODE"
    sleep 0.2
    xwininfo -root -tree | grep -qF -e '"ERROR"' -e '"About' && e2e_fail "$what: a box outlived the game"
    e2e_end_game_and_children
    E2E_XVFB_PID=""
}

for signal in HUP INT TERM QUIT; do
    e2e_start_x
    e2e_start_game
    expect_quit_on "$signal" "playing"

    e2e_start_x
    SDL_AUDIODRIVER=dummy "$root/no-ball/skimflare" &
    E2E_GAME_PID=$!
    e2e_wait_for_window ERROR 60 >/dev/null || e2e_fail "the missing model's box did not appear"
    expect_quit_on "$signal" "an ERROR box up"
done

# The box was on the screen: its text is not printed as if it could not be shown.
e2e_start_x
e2e_start_game 2>"$E2E_OUT/about-stderr.txt"
xdotool key alt+slash
e2e_wait_for_window About 60 >/dev/null || e2e_fail "Alt+/ did not open the About box"
sleep 0.5
expect_quit_on TERM "the About box up"
grep -q "About" "$E2E_OUT/about-stderr.txt" &&
    e2e_fail "the About box's text went to standard error: $(cat "$E2E_OUT/about-stderr.txt")"

e2e_start_x
e2e_start_game
kill -PIPE "$E2E_GAME_PID"
sleep 0.5
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "SIGPIPE ended the game"
xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q after SIGPIPE gave exit code $E2E_EXIT_CODE"
echo PASS
