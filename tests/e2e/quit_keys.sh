# The game starts under a fresh X server, clears to the sky colour, and Q or Escape end it
# with exit code 0.
source "$(dirname "$0")/support.bash"

for key in q Escape; do
    e2e_start_x
    e2e_start_game
    shot=$(e2e_screenshot "start-$key")
    echo "screenshot: $shot"
    centre=$(e2e_pixel "$shot" 320 240)
    corner=$(e2e_pixel "$shot" 2 2)
    echo "centre $centre corner $corner"
    [ "$corner" = "46,92,184" ] || e2e_fail "top-left corner is $corner, not the sky colour"
    xdotool key "$key"
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$key: exit code $E2E_EXIT_CODE, expected 0"
    e2e_cleanup
    E2E_XVFB_PID=""
done
echo PASS
