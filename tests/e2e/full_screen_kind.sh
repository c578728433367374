# The full-screen kind on a 1280 x 720 display that also offers 640 x 480, under openbox: mode
# (the default) switches the display to 640 x 480; desktop keeps the display's own mode and
# shows the picture between bars, from the settings file past a bad line and from
# --full-screen-kind, also after Alt+Enter there and back; an Alt+Enter written back keeps the
# file's line as it is.
source "$(dirname "$0")/support.bash"

conf="$XDG_CONFIG_HOME/skimflare/settings.conf"
mkdir -p "$(dirname "$conf")"

e2e_start_x 1280x720x24
e2e_start_openbox
e2e_add_game_mode

mode_is() {
    [ "$(e2e_screen_mode)" = "$1" ]
}

# Waits up to $2 seconds (default 30) for the display to be in mode $1 ("WxH").
wait_for_mode() {
    wait_for "${2:-30}" mode_is "$1"
}

quit() {
    e2e_hold_key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
    wait_for_mode 1280x720 || e2e_fail "Q left the display at $(e2e_screen_mode)"
}

# Fails unless the display keeps its own mode for the next two seconds and shows the picture
# between bars of 160 columns; screenshot $1.
expect_desktop_kind() {
    local shot left right i
    for i in $(seq 1 20); do
        [ "$(e2e_screen_mode)" = 1280x720 ] || e2e_fail "$1: the display switched to $(e2e_screen_mode)"
        sleep 0.1
    done
    e2e_wait_for_picture || e2e_fail "$1: no picture"
    sleep 0.5
    shot=$(e2e_screenshot "$1")
    left=$(e2e_dark_run "$shot" 0 360 right)
    right=$(e2e_dark_run "$shot" 1279 360 left)
    echo "$1: display $(e2e_screen_mode), bars of $left and $right columns"
    [ "$left" = 160 ] && [ "$right" = 160 ] || e2e_fail "$1: bars of $left and $right, not 160"
}

echo "--- mode, the default: the display switches"
e2e_start_game_to_window
if ! wait_for_mode 640x480 60; then
    # As in the Alt+Enter test: some X servers do not give the game the added mode.
    echo "SKIP: the game did not switch this X server to its added 640 x 480 mode"
    exit 77
fi
quit

echo "--- desktop from the file, past a bad line"
printf '# kept\nfull-screen-kind = borderless\nfull-screen-kind = desktop\n' >"$conf"
e2e_start_game_to_window
expect_desktop_kind file
grep -qxF "skimflare: $conf:2: full-screen-kind 'borderless' is not mode or desktop; using mode" \
    "$E2E_OUT/stderr.txt" || e2e_fail "the bad line was not named: $(cat "$E2E_OUT/stderr.txt")"
echo "--- Alt+Enter there and back keeps the desktop's mode, and the file's lines"
xdotool key alt+Return
e2e_wait_for_size 640x480 || e2e_fail "Alt+Enter gave no window"
sleep 0.5
xdotool key alt+Return
e2e_wait_for_size 1280x720 || e2e_fail "Alt+Enter did not go back to full screen"
expect_desktop_kind after-alt-enter
cat "$conf"
diff "$conf" <(printf '# kept\nfull-screen-kind = borderless\nfull-screen-kind = desktop\nwindow = no\n') ||
    e2e_fail "the file was not kept as it was, with the window's line added"
quit

echo "--- --full-screen-kind overrides the file for its run"
e2e_start_game_to_window --full-screen-kind=mode
wait_for_mode 640x480 60 || e2e_fail "--full-screen-kind=mode did not switch the display"
quit
rm "$conf"
e2e_start_game_to_window --full-screen-kind desktop
expect_desktop_kind option
quit
[ ! -e "$conf" ] || e2e_fail "the option was written: $(cat "$conf")"
echo PASS
