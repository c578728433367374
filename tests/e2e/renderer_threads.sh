# The software renderer's rasteriser threads: one for the 640 x 480 picture and the scaled
# default on any screen, more where --sharp draws a scene too large for one thread to keep
# the game's pace (a 2560 x 1440 screen's picture area) and the game may use more than one
# core; and a player who sets LP_NUM_THREADS gets that many, whatever the game would choose.
source "$(dirname "$0")/support.bash"

# The software renderer's rasteriser threads of the running game.
rasteriser_threads() {
    cat /proc/"$E2E_GAME_PID"/task/*/comm 2>/dev/null | grep -c '^llvmpipe-'
}

threads_started() {
    [ "$(rasteriser_threads)" -gt 0 ]
}

# One core of those this test may run on.
allowed=$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status)
one_core=${allowed%%[-,]*}

# screen, LP_NUM_THREADS (- for unset), the threads expected, then the command's words before
# the game (none, or taskset) and the game's arguments after a lone --.
cases=(
    "640x480x24 - 1 -- --window"
    "640x480x24 3 3 -- --window"
    "640x480x24 5 5 -- --window"
    "1920x1080x24 - 1 -- --sharp"
    "2560x1440x24 - 1 --"
    "2560x1440x24 - 4 -- --sharp"
    "2560x1440x24 - 4 -- --sharp --window"
    "2560x1440x24 3 3 -- --sharp"
    "2560x1440x24 - 1 taskset -c $one_core -- --sharp"
)
for entry in "${cases[@]}"; do
    read -r screen threads expected rest <<<"$entry"
    launcher=${rest%%--*}
    arguments=${rest#*--}
    e2e_start_x "$screen"
    if [ "$threads" = - ]; then
        environment=(env -u LP_NUM_THREADS)
    else
        environment=(env LP_NUM_THREADS="$threads")
    fi
    # shellcheck disable=SC2086 # the launcher's and the game's words are words of their own
    SDL_AUDIODRIVER=dummy "${environment[@]}" $launcher "$E2E_GAME" $arguments &
    E2E_GAME_PID=$!
    # A window smaller than the screen shows the picture where the window manager-less
    # server put it, so the window and the renderer's threads are waited for, not a frame.
    e2e_wait_for_window SKIMFLARE 120 >/dev/null || e2e_fail "$entry: no window"
    if ! wait_for 60 threads_started; then
        echo "the GL driver is not the software renderer: nothing to check"
        exit 77
    fi
    # The pool starts all at once with the context: a second more lets any thread still
    # starting show, so that a pool larger than expected is counted whole.
    sleep 1
    seen=$(rasteriser_threads)
    e2e_hold_key q
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$entry: exit code $E2E_EXIT_CODE"
    echo "$entry: $seen rasteriser threads"
    [ "$seen" = "$expected" ] || e2e_fail "$entry: $seen rasteriser threads, not $expected"
    e2e_cleanup
    E2E_XVFB_PID=""
done
echo PASS
