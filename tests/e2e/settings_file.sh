# The settings file through the real game: what it says takes effect at start, each bad line is
# one line on standard error naming the file, its line and what is used instead and the game
# starts; what the player changes in the game (Alt+Enter, the window's size) is written back
# with the file's comments, unknown and bad lines kept; an option counts for its run only and
# is not written; a file that cannot be read or written never stops the game.
source "$(dirname "$0")/support.bash"

conf="$XDG_CONFIG_HOME/skimflare/settings.conf"
mkdir -p "$(dirname "$conf")"

e2e_start_x 1280x720x24
e2e_start_openbox

game_window() {
    xwininfo -root -tree | grep -F '"SKIMFLARE"' | head -n 1 | awk '{print $1}'
}

# Waits until the game's window is $1 ("WxH") at a place other than the corner (a desktop
# window), or "full" (covering the display from its corner).
window_is() {
    geometry=$(e2e_window_geometry "$(game_window)" 2>/dev/null)
    case $1 in
    full) [ "$geometry" = 1280x720+0+0 ] ;;
    *) [ "${geometry%%+*}" = "$1" ] && [ "${geometry#*+}" != 0+0 ] ;;
    esac
}

wait_for_window() {
    local geometry=""
    wait_for 30 window_is "$1" && return 0
    echo "the window is $geometry, not $1" >&2
    return 1
}

# Waits for the game's first frame: a key pressed while the game still starts (the window is
# up before the media load) is lost.
picture_up() {
    e2e_wait_for_picture || e2e_fail "$1: no picture in the game's window"
}

quit() {
    e2e_hold_key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
}

line_is() {
    lines=$(grep -E "^$1 *=" "$conf")
    [ "$lines" = "$1 = $2" ]
}

# Fails unless the file's line for $1 is exactly "$1 = $2" (and there is one). The game writes
# the file after the window has changed, so the line is waited for.
expect_line() {
    local lines=""
    wait_for 30 line_is "$1" "$2" ||
        e2e_fail "the file says '$lines' for $1, expected '$1 = $2': $(cat "$conf")"
}

echo "--- a window from the file, two bad lines said and skipped"
cat >"$conf" <<'CONF'
# My settings, by hand.
colour = blue
frame-rate = 45

window = yes
CONF
e2e_start_game_to_window
wait_for_window 640x480 || e2e_fail "window = yes opened no desktop window"
cat "$E2E_OUT/stderr.txt"
[ "$(wc -l <"$E2E_OUT/stderr.txt")" = 2 ] || e2e_fail "not one line for each bad line"
grep -qxF "skimflare: $conf:2: unknown setting 'colour'; ignored" "$E2E_OUT/stderr.txt" ||
    e2e_fail "the unknown key's line is not named"
grep -qxF "skimflare: $conf:3: frame-rate '45' is not 30, 60 or display; using 30" \
    "$E2E_OUT/stderr.txt" || e2e_fail "the bad frame rate's line is not named with its default"

echo "--- the player sizes the window and switches to full screen: both are written back"
xdotool windowsize "$(game_window)" 800 600
wait_for_window 800x600 || e2e_fail "the window did not take 800 x 600"
sleep 0.5
xdotool key alt+Return
wait_for_window full || e2e_fail "Alt+Enter did not go to full screen"
sleep 0.5
cat "$conf"
expect_line window no
expect_line window-size 800x600
head -n 4 "$conf" | diff - <(printf '# My settings, by hand.\ncolour = blue\nframe-rate = 45\n\n') ||
    e2e_fail "the comment, the unknown and the bad line were not kept as they were"
# Back from full screen the window has its opening size, as designed; the file keeps the
# player's for the next start.
xdotool key alt+Return
wait_for_window 640x480 || e2e_fail "the window did not come back at its opening size"
expect_line window yes
quit
expect_line window-size 800x600

echo "--- the next start opens the window at that size"
e2e_start_game_to_window
wait_for_window 800x600 || e2e_fail "the window did not open at the size the file keeps"
picture_up "the window at the size the file keeps"
quit

echo "--- an option counts for its run and is not written"
cp "$conf" "$E2E_OUT/before-option.conf"
e2e_start_game_to_window --full-screen
wait_for_window full || e2e_fail "--full-screen did not override window = yes"
picture_up "--full-screen"
quit
cmp "$conf" "$E2E_OUT/before-option.conf" || e2e_fail "the option was written to the file"

echo "--- a file that cannot be read: the defaults, one line, and it stays as it is"
rm "$conf"
mkdir "$conf"
e2e_start_game_to_window
wait_for_window full || e2e_fail "the default full screen did not come with an unreadable file"
cat "$E2E_OUT/stderr.txt"
grep -qxF "skimflare: $conf: cannot be read (not a readable file under 64 KB); using the default settings" \
    "$E2E_OUT/stderr.txt" || e2e_fail "the unreadable file is not named"
picture_up "an unreadable file"
xdotool key alt+Return
wait_for_window 640x480 || e2e_fail "Alt+Enter did not work with an unreadable file"
quit
[ -d "$conf" ] || e2e_fail "the unreadable file was replaced"

echo "--- a settings folder that cannot be made: the game plays and switches all the same"
rm -rf "$XDG_CONFIG_HOME/skimflare"
touch "$XDG_CONFIG_HOME/skimflare"
e2e_start_game_to_window --window
wait_for_window 640x480 || e2e_fail "--window gave no window"
picture_up "no settings folder"
xdotool key alt+Return
wait_for_window full || e2e_fail "Alt+Enter did not go to full screen without a settings folder"
quit
[ -f "$XDG_CONFIG_HOME/skimflare" ] || e2e_fail "the file in the folder's place was touched"
echo PASS
