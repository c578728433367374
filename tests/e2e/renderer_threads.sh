# A player who sets LP_NUM_THREADS gets that many rasteriser threads from the software
# renderer, whatever number the game would choose for itself.
source "$(dirname "$0")/support.bash"

# The software renderer's rasteriser threads of the running game.
rasteriser_threads() {
    cat /proc/"$E2E_GAME_PID"/task/*/comm 2>/dev/null | grep -c '^llvmpipe-'
}

e2e_start_x
for threads in 3 5; do
    LP_NUM_THREADS=$threads e2e_start_game --window
    seen=$(rasteriser_threads)
    if [ "$seen" = 0 ]; then
        echo "the GL driver is not the software renderer: nothing to check"
        exit 77
    fi
    e2e_hold_key q
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
    echo "LP_NUM_THREADS=$threads: $seen rasteriser threads"
    [ "$seen" = "$threads" ] || e2e_fail "LP_NUM_THREADS=$threads gave $seen rasteriser threads"
done
echo PASS
