# A pause says so: while paused with P the strip reads "PAUSED - press P" and nothing else on
# the screen moves; a volume change shows over it for its moment and the pause's text comes
# back; P again brings the match's own strip back and the match goes on.
source "$(dirname "$0")/support.bash"

strip=160x30+0+450
scene=640x450+0+0
e2e_start_x
e2e_start_game
xdotool mousemove 320 300
sleep 4 # the glide to kick-off
e2e_hold_key space
xdotool mousemove 560 60 # steering: every frame of play shows a new view
sleep 0.5
playing=$(e2e_screenshot pause-playing)

e2e_hold_key p
sleep 0.5
paused=$(e2e_screenshot pause-paused)
sleep 1
still=$(e2e_screenshot pause-still)
moved=$(e2e_pixels_differing "$paused" "$still")
echo "pixels changed in a second of pause: $moved"
[ "$moved" = 0 ] || e2e_fail "the paused picture moved ($moved pixels)"
said=$(e2e_pixels_differing "$playing" "$paused" $strip)
echo "strip pixels that changed with the pause: $said; white in it: $(e2e_white_pixels "$paused" $strip)"
[ "$said" -gt 150 ] || e2e_fail "the strip does not say the game is paused ($said pixels)"

xdotool key minus
sleep 0.5
notice=$(e2e_screenshot pause-volume)
changed=$(e2e_pixels_differing "$paused" "$notice" $strip)
scene_changed=$(e2e_pixels_differing "$paused" "$notice" $scene)
echo "with the volume's notice: $changed strip pixels changed, $scene_changed of the scene"
kept=$(grep '^volume' "$XDG_CONFIG_HOME/skimflare/settings.conf" 2>/dev/null)
[ "$kept" = "volume = 90" ] || e2e_fail "the game did not take the volume key (the file says '$kept')"
[ "$changed" -gt 150 ] || e2e_fail "the volume change does not show in the strip"
[ "$scene_changed" = 0 ] || e2e_fail "the scene moved with the notice"
sleep 2
back=$(e2e_screenshot pause-after-notice)
again=$(e2e_pixels_differing "$paused" "$back")
echo "after the notice's moment the picture differs from the paused one in $again pixels"
[ "$again" = 0 ] || e2e_fail "the pause's text did not come back"

e2e_hold_key p
sleep 0.5
resumed=$(e2e_screenshot pause-resumed)
own=$(e2e_pixels_differing "$playing" "$resumed" $strip)
echo "strip pixels against the match's own strip before the pause: $own"
[ "$own" = 0 ] || e2e_fail "the match's own strip did not come back ($own pixels)"
sleep 0.5
going=$(e2e_screenshot pause-going-on)
driving=$(e2e_pixels_differing "$resumed" "$going" $scene)
echo "scene pixels changed in half a second after the pause: $driving"
[ "$driving" -gt 5000 ] || e2e_fail "the match did not go on after the pause"
xdotool key q
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
echo PASS
