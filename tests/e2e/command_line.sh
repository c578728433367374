# The command line of the real binary: --help and --version print and exit 0 (1 with a line on
# standard error when what they print cannot be written), an unknown
# option gives a one-line hint on standard error and exit 2, and --window plays in a 640 x 480
# window on a larger screen without changing its mode (with no window manager to place it, SDL
# puts it in the screen's middle).
source "$(dirname "$0")/support.bash"

help=$("$E2E_GAME" --help) || e2e_fail "--help: exit code $?"
grep -q -- "--window" <<<"$help" || e2e_fail "--help does not mention --window"
version=$("$E2E_GAME" --version) || e2e_fail "--version: exit code $?"
[[ $version =~ ^skimflare\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || e2e_fail "--version printed '$version'"

# Into a full device the output is lost: exit code 1 and one line saying so on standard error.
for option in --help --version; do
    "$E2E_GAME" "$option" >/dev/full 2>"$E2E_OUT/full.txt"
    code=$?
    echo "$option into /dev/full: exit code $code, said: $(cat "$E2E_OUT/full.txt")"
    [ "$code" = 1 ] || e2e_fail "$option into /dev/full: exit code $code, expected 1"
    [ "$(wc -l <"$E2E_OUT/full.txt")" = 1 ] || e2e_fail "$option into /dev/full: not one line on standard error"
    grep -q "standard output" "$E2E_OUT/full.txt" || e2e_fail "$option into /dev/full: the line does not say what failed"
done

out=$("$E2E_GAME" --bogus 2>"$E2E_OUT/hint.txt")
code=$?
[ "$code" = 2 ] || e2e_fail "--bogus: exit code $code, expected 2"
[ -z "$out" ] || e2e_fail "--bogus printed on standard output: $out"
[ "$(wc -l <"$E2E_OUT/hint.txt")" = 1 ] || e2e_fail "the hint is not one line: $(cat "$E2E_OUT/hint.txt")"
grep -q -- "--bogus" "$E2E_OUT/hint.txt" || e2e_fail "the hint does not name the option"

e2e_start_x 1024x768x24
SDL_AUDIODRIVER=dummy "$E2E_GAME" --window &
E2E_GAME_PID=$!
window=$(e2e_wait_for_window SKIMFLARE 120) || e2e_fail "the game window did not appear"
# The window's place and size, and the colour of the field where the picture has it once drawn
# (a sanitizer build on a loaded machine takes a while for its first frame).
field_in_window() {
    geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}')
    IFS='x+' read -r w h x y <<<"$geometry"
    shot=$(e2e_screenshot window)
    IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" 40x30+$((x + 600))+$((y + 410)))"
    [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ]
}
wait_for 120 field_in_window
echo "window: $geometry"
[ "${w}x$h" = 640x480 ] || e2e_fail "--window gave $geometry, expected 640 x 480"
[ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] || e2e_fail "--window reaches off the screen: $geometry"
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
[ "$screen" = 1024x768 ] || e2e_fail "the screen changed to $screen"
# The game draws inside its window; the rest of the screen stays the X server's own.
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || e2e_fail "no field inside the window ($r,$g,$b)"
IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" 100x100+$(((x + w + 1024) / 2 - 50))+$(((y + h + 768) / 2 - 50)))"
echo "outside the window: $r,$g,$b"
[ "$g" -le "$r" ] || [ "$g" -le "$b" ] || e2e_fail "the picture reaches beyond the window"
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE, expected 0"
echo PASS
