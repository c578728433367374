# The frame rate, measured from the times the game presents its frames (SKIMFLARE_SWAP_LOG)
# while the view turns in play: 30, the default, is the designed gate (about 33 frames a
# second, 30 ms apart); 60 gives frames 1/60 s apart; display follows the display's refresh:
# the 75 Hz of the 640 x 480 mode full screen switches to, and 60 a second in a window on a
# desktop whose mode reports no refresh (as Xvfb's own). 60 comes from --frame-rate, display
# from the settings file past a bad line, whose lines an Alt+Enter written back keeps.
source "$(dirname "$0")/support.bash"

conf="$XDG_CONFIG_HOME/skimflare/settings.conf"
mkdir -p "$(dirname "$conf")"

e2e_start_x 800x600x24
e2e_start_openbox
# A 640 x 480 mode at 75 Hz (the VESA timing) for full screen. Openbox stays connected, so that
# Xvfb keeps the mode.
xrandr --newmode 640x480_75 31.50 640 656 720 840 480 481 484 500 -hsync -vsync &&
    xrandr --addmode screen 640x480_75 || e2e_fail "xrandr could not add a 75 Hz mode"

# Plays with the arguments given, turning the view all the time, and sets
# MEASURED to the intervals between presented frames over three seconds of play: "frames min
# median max" (the intervals in microseconds). Not for $( ): the game is this shell's child.
measure() {
    local log="$E2E_OUT/swaps.txt" id X Y WIDTH HEIGHT SCREEN WINDOW from
    rm -f "$log"
    SKIMFLARE_SWAP_LOG=$log SDL_AUDIODRIVER=dummy "$E2E_GAME" "$@" 2>"$E2E_OUT/stderr.txt" &
    E2E_GAME_PID=$!
    id=$(e2e_wait_for_window SKIMFLARE 120) || e2e_fail "the game window did not appear"
    sleep 3.5 # the glide to kick-off
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 5 / 8))
    e2e_hold_key space
    # Full right: the view turns at 2 radians a second, every frame a new picture.
    xdotool mousemove $((X + WIDTH - 2)) $((Y + HEIGHT * 5 / 8))
    sleep 1
    from=$(wc -l <"$log")
    sleep 3
    MEASURED=$(tail -n +"$from" "$log" | awk 'NR > 1 {print $1 - p} {p = $1}' | sort -n |
        awk '{a[NR] = $1} END {print NR, a[1], a[int((NR + 1) / 2)], a[NR]}')
}

quit() {
    e2e_hold_key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
}

# Plays with the arguments after $3 and measures until the median interval lies from $2 to $3
# us, leaving that game running; $1 names the case. A median below $2 fails at once: a loaded
# machine can only draw later, never sooner. One above $3 is measured again, up to three
# times in all, since a machine busy with other tests can hold frames back. A command in
# AFTER_MEASURE runs after each measurement, before its figures are judged.
measure_rate() {
    local label=$1 low=$2 high=$3 try frames min median max
    shift 3
    for try in 1 2 3; do
        measure "$@"
        [ -z "${AFTER_MEASURE:-}" ] || $AFTER_MEASURE
        read -r frames min median max <<<"$MEASURED"
        echo "$label: $frames frames in 3 s ($((frames / 3)) a second), intervals min $min, median $median, max $max us"
        [ "$median" -ge "$low" ] || e2e_fail "$label: frames a median $median us apart, expected $low to $high"
        [ "$median" -le "$high" ] && return 0
        [ "$try" = 3 ] || { echo "$label: slower than the rate, measuring again"; quit; }
    done
    e2e_fail "$label: frames a median $median us apart, expected $low to $high"
}

echo "--- 30, the default"
measure_rate 30 28000 40000 --window
quit

echo "--- 60 from the option"
measure_rate 60 15000 18500 --window --frame-rate 60
quit

echo "--- display from the file, past a bad line: full screen at 75 Hz"
printf '# mine\nframe-rate = 120\nframe-rate = display\n' >"$conf"
skip_without_the_mode() {
    if [ "$(e2e_screen_mode)" != 640x480 ]; then
        # As in the Alt+Enter test: some X servers do not give the game the added mode.
        echo "SKIP: the game did not switch this X server to its added 640 x 480 mode"
        exit 77
    fi
}
AFTER_MEASURE=skip_without_the_mode measure_rate "display at 75 Hz" 12000 14600
grep -qxF "skimflare: $conf:2: frame-rate '120' is not 30, 60 or display; using 30" \
    "$E2E_OUT/stderr.txt" || e2e_fail "the bad line was not named: $(cat "$E2E_OUT/stderr.txt")"
xdotool key alt+Return
sleep 1
quit
diff "$conf" <(printf '# mine\nframe-rate = 120\nframe-rate = display\nwindow = yes\n') ||
    e2e_fail "the file was not kept as it was, with the window's line added"

echo "--- display in a window, on a desktop mode that reports no refresh: 60"
measure_rate "display without a refresh" 15000 18500
quit
echo PASS
