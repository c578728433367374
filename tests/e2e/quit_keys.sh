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
    for crop in 40x40+0+0 40x40+600+0; do
        IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" $crop)"
        echo "top corner $crop: $r,$g,$b"
        [ "$b" -gt "$r" ] && [ "$b" -gt 60 ] || e2e_fail "top corner $crop is not sky ($r,$g,$b)"
    done
    for crop in 40x30+0+410 40x30+600+410; do
        IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" $crop)"
        echo "bottom corner $crop: $r,$g,$b"
        [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || e2e_fail "bottom corner $crop is not field ($r,$g,$b)"
    done
    xdotool key "$key"
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$key: exit code $E2E_EXIT_CODE, expected 0"
    e2e_cleanup
    E2E_XVFB_PID=""
done
echo PASS
