# The scaling on a 1920 x 1080 display without a 640 x 480 mode (full screen keeps the display's
# mode): smooth, the default, fills the height (bars of 240 columns) filtered; pixel shows the
# picture at exactly twice its size, 1280 x 960 between bars on all four sides, every picture
# pixel a block of 2 x 2 screen pixels. Pixel comes from --scaling and from the settings file
# past a bad line, and stays after Alt+Enter there and back, which keeps the file's line.
source "$(dirname "$0")/support.bash"

conf="$XDG_CONFIG_HOME/skimflare/settings.conf"
mkdir -p "$(dirname "$conf")"
e2e_start_x 1920x1080x24

sky_at_row_100() {
    [ "$(xwd -root -silent | /usr/bin/convert xwd:- -format '%[fx:int(255*p{960,100}.b)]' info:)" -gt 0 ]
}

start() {
    e2e_start_game_to_window "$@"
    # Sky 100 rows down, inside the picture with bars above it or without.
    wait_for 60 sky_at_row_100
    sleep 1
}

quit() {
    e2e_hold_key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
}

# The bars around the picture in screenshot $1 as "left right top bottom".
bars() {
    echo "$(e2e_dark_run "$1" 0 540 right) $(e2e_dark_run "$1" 1919 540 left)" \
        "$(e2e_dark_run "$1" 960 0 down) $(e2e_dark_run "$1" 960 1079 up)"
}

# Screen pixels inside the picture area $2 of screenshot $1 that differ from what a picture
# of half the size, each of its pixels doubled, would show: 0 for a whole-pixel doubling.
off_the_blocks() {
    /usr/bin/convert "$1" -crop "$2" +repage "$E2E_OUT/.area.png"
    /usr/bin/convert "$E2E_OUT/.area.png" -sample 50% -sample 200% "$E2E_OUT/.blocks.png"
    /usr/bin/compare -metric AE "$E2E_OUT/.area.png" "$E2E_OUT/.blocks.png" null: 2>&1 |
        awk '{print int($1)}'
}

# Fails unless screenshot $1 shows the picture doubled whole-pixel between bars.
expect_pixel() {
    local shot=$1 found off
    found=$(bars "$shot")
    off=$(off_the_blocks "$shot" 1280x960+320+60)
    echo "$(basename "$shot"): bars $found, $off pixels off the 2 x 2 blocks"
    [ "$found" = "320 320 60 60" ] || e2e_fail "$shot: bars $found, not 320 320 60 60"
    [ "$off" = 0 ] || e2e_fail "$shot: $off pixels not in 2 x 2 blocks"
}

echo "--- smooth, the default"
start
shot=$(e2e_screenshot smooth)
found=$(bars "$shot")
off=$(off_the_blocks "$shot" 1280x960+320+60)
echo "smooth: bars $found, $off pixels off 2 x 2 blocks in the middle"
[ "${found% * *}" = "240 240" ] || e2e_fail "smooth: bars $found, not 240 at each side"
[ "$off" -gt 10000 ] || e2e_fail "smooth: the picture is not filtered ($off pixels off the blocks)"
quit

echo "--- pixel from the option"
start --scaling pixel
expect_pixel "$(e2e_screenshot pixel-option)"
quit

echo "--- pixel from the file, past a bad line, and after Alt+Enter there and back"
printf 'scaling = nearest\nscaling = pixel\n' >"$conf"
start
expect_pixel "$(e2e_screenshot pixel-file)"
grep -qxF "skimflare: $conf:1: scaling 'nearest' is not smooth or pixel; using smooth" \
    "$E2E_OUT/stderr.txt" || e2e_fail "the bad line was not named: $(cat "$E2E_OUT/stderr.txt")"
xdotool key alt+Return
e2e_wait_for_size 1280x960 || e2e_fail "Alt+Enter gave no window of twice the picture"
sleep 0.5
xdotool key alt+Return
e2e_wait_for_size 1920x1080 || e2e_fail "Alt+Enter did not go back to full screen"
sleep 1
expect_pixel "$(e2e_screenshot pixel-after-alt-enter)"
quit
diff "$conf" <(printf 'scaling = nearest\nscaling = pixel\nwindow = no\n') ||
    e2e_fail "the file was not kept as it was, with the window's line added"
echo PASS
