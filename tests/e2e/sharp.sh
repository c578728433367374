# --sharp draws the scene at the screen's own resolution: on a 1280 x 960 screen the same view
# as the 640 x 480 picture scaled up, but with hard edges where the scaled picture has soft
# ones, and the HUD strip zoomed by whole pixels (2) so its text stays crisp; on 1280 x 720 the
# 4:3 picture area between black bars, the strip at its own size (the largest whole factor
# that fits 960 x 720 is 1); in a desktop window the picture area follows the window's size,
# also while paused. Without --sharp the picture is the 640 x 480 one, scaled.
source "$(dirname "$0")/support.bash"

# Neighbouring pixels across the 3D view (the strip left out) whose grey differs by more than
# a fifth of the range: edges drawn one pixel wide. Scaling smooths them over two pixels.
hard_edges() {
    /usr/bin/convert "$1" -crop 1280x880+0+0 +repage -colorspace gray \( +clone -roll +1+0 \) \
        -compose difference -composite -crop 1278x880+1+0 +repage -threshold 20% \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

# Pixels of the strip (crop $2) that are not whole 2 x 2 blocks of one colour.
not_in_blocks() {
    /usr/bin/convert "$1" -crop "$2" +repage "$E2E_OUT/.strip.png"
    /usr/bin/convert "$E2E_OUT/.strip.png" -sample 50% -sample 200% "$E2E_OUT/.strip-blocks.png"
    e2e_pixels_differing "$E2E_OUT/.strip.png" "$E2E_OUT/.strip-blocks.png"
}

e2e_start_x 1280x960x24
e2e_start_game
# Kick-off: both craft and the ball wait where they always do, once the glide there is over.
scaled=$(e2e_settled_screenshot scaled-1280x960 1280x880+0+0)
e2e_hold_key q
e2e_wait_exit
e2e_cleanup
E2E_XVFB_PID=""

e2e_start_x 1280x960x24
SDL_AUDIODRIVER=dummy "$E2E_GAME" --sharp &
E2E_GAME_PID=$!
e2e_wait_for_picture || e2e_fail "no picture with --sharp"
sharp=$(e2e_settled_screenshot sharp-1280x960 1280x880+0+0)

for shot in "$scaled" "$sharp"; do
    left=$(e2e_dark_run "$shot" 0 300 right)
    top=$(e2e_dark_run "$shot" 640 0 down)
    [ "$left" = 0 ] && [ "$top" = 0 ] || e2e_fail "$(basename "$shot"): bars on a 4:3 screen ($left, $top)"
done

edges_scaled=$(hard_edges "$scaled")
edges_sharp=$(hard_edges "$sharp")
echo "hard edges: $edges_sharp sharp, $edges_scaled scaled"
[ "$edges_sharp" -gt $((edges_scaled * 3)) ] || e2e_fail "--sharp is not sharper than the scaled picture"

# The same view: brought down to 640 x 480 both show the same scene.
/usr/bin/convert "$scaled" -resize 640x480! "$E2E_OUT/scaled-640.png"
/usr/bin/convert "$sharp" -resize 640x480! "$E2E_OUT/sharp-640.png"
unlike=$(/usr/bin/compare -metric AE -fuzz 10% "$E2E_OUT/scaled-640.png" "$E2E_OUT/sharp-640.png" null: 2>&1 | awk '{print int($1)}')
echo "pixels unlike at 640 x 480: $unlike of 307200"
[ "$unlike" -lt 15000 ] || e2e_fail "--sharp shows another view ($unlike pixels differ)"

read -r strip_w strip_h <<<"$(e2e_strip_size "$sharp" 0 959)"
echo "strip with --sharp: $strip_w x $strip_h"
[ "$strip_w" = 320 ] && [ "$strip_h" = 60 ] || e2e_fail "the strip is $strip_w x $strip_h, expected 320 x 60 (zoom 2)"
blocks_sharp=$(not_in_blocks "$sharp" 320x60+0+900)
blocks_scaled=$(not_in_blocks "$scaled" 320x60+0+900)
echo "strip pixels outside whole 2 x 2 blocks: $blocks_sharp sharp, $blocks_scaled scaled"
[ "$blocks_sharp" = 0 ] || e2e_fail "the sharp strip is not zoomed by whole pixels"
[ "$blocks_scaled" -gt 500 ] || e2e_fail "the scaled strip looks zoomed by whole pixels: the comparison proves nothing"
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q with --sharp: exit code $E2E_EXIT_CODE"
e2e_cleanup
E2E_XVFB_PID=""

e2e_start_x 1280x720x24
SDL_AUDIODRIVER=dummy "$E2E_GAME" --sharp &
E2E_GAME_PID=$!
e2e_wait_for_picture || e2e_fail "no picture with --sharp on 1280 x 720"
sleep 3
shot=$(e2e_screenshot sharp-1280x720)
e2e_expect_side_bars 1280 160 "$(basename "$shot" .png)" 10 360 660
read -r strip_w strip_h <<<"$(e2e_strip_size "$shot" 160 719)"
echo "strip: $strip_w x $strip_h"
[ "$strip_w" = 160 ] && [ "$strip_h" = 30 ] || e2e_fail "the strip is $strip_w x $strip_h, expected 160 x 30"
/usr/bin/convert "$shot" -crop 960x720+160+0 +repage -resize 640x480! "$E2E_OUT/sharp-picture.png"
e2e_expect_sky_and_field "$E2E_OUT/sharp-picture.png"
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
e2e_cleanup
E2E_XVFB_PID=""

echo "--- --sharp in a desktop window, resized running and paused"
e2e_start_x 1920x1080x24
e2e_start_openbox
SDL_AUDIODRIVER=dummy "$E2E_GAME" --window --sharp &
E2E_GAME_PID=$!
e2e_wait_for_window SKIMFLARE 120 >/dev/null || e2e_fail "the game window did not appear"
e2e_wait_for_size 1280x960 || e2e_fail "--window --sharp did not open at 1280 x 960"
sleep 2
e2e_expect_letterboxed_picture sharp-window
window=$(e2e_game_window)
xdotool windowsize "$window" 1000 500
e2e_wait_for_size 1000x500 || e2e_fail "the window did not take 1000 x 500"
e2e_expect_letterboxed_picture sharp-wide
e2e_hold_key p
xdotool windowsize "$window" 900 800
e2e_wait_for_size 900x800 || e2e_fail "the window did not take 900 x 800"
e2e_expect_letterboxed_picture sharp-paused-tall
e2e_hold_key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
e2e_cleanup
E2E_XVFB_PID=""

echo "--- sharp = yes from the settings file, past a bad line; --no-sharp overrides it"
conf="$XDG_CONFIG_HOME/skimflare/settings.conf"
mkdir -p "$(dirname "$conf")"
printf 'sharp = sometimes\nsharp = yes\n' >"$conf"
e2e_start_x 1280x960x24
for run in file option; do
    [ $run = file ] && set -- || set -- --no-sharp
    SDL_AUDIODRIVER=dummy "$E2E_GAME" "$@" 2>"$E2E_OUT/stderr.txt" &
    E2E_GAME_PID=$!
    e2e_wait_for_picture || e2e_fail "no picture ($run)"
    sleep 3
    edges=$(hard_edges "$(e2e_screenshot "sharp-$run")")
    echo "$run: $edges hard edges ($edges_sharp with --sharp, $edges_scaled scaled)"
    case $run in
    file) [ "$edges" -gt $((edges_scaled * 3)) ] || e2e_fail "sharp = yes did not draw sharp" ;;
    option) [ "$edges" -lt $((edges_sharp / 3)) ] || e2e_fail "--no-sharp did not override the file" ;;
    esac
    e2e_hold_key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q ($run): exit code $E2E_EXIT_CODE"
done
grep -qxF "skimflare: $conf:1: sharp 'sometimes' is not yes or no; using no" "$E2E_OUT/stderr.txt" ||
    e2e_fail "the bad line was not named: $(cat "$E2E_OUT/stderr.txt")"
diff "$conf" <(printf 'sharp = sometimes\nsharp = yes\n') || e2e_fail "the file was written to"
echo PASS
