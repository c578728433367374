# The game starts under a fresh X server, its picture fills the whole window (sky above, field
# below, no black bars), and Q or Escape end it with exit code 0.
source "$(dirname "$0")/support.bash"

for key in q Escape; do
    e2e_start_x
    e2e_start_game
    shot=$(e2e_screenshot "start-$key")
    echo "screenshot: $shot"
    centre=$(e2e_pixel "$shot" 320 240)
    echo "centre $centre"
    e2e_expect_sky_and_field "$shot"
    xdotool key "$key"
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$key: exit code $E2E_EXIT_CODE, expected 0"
    e2e_cleanup
    E2E_XVFB_PID=""
done
echo PASS
