#!/usr/bin/env bash
# Makes the recorded matches the test suite plays back (tests/recordings/): each is the real
# game played under its own Xvfb with --record, by xdotool and the screen-reading pilot like a
# player, or by a joystick this script moves (skimflare-scripted-joystick, the game with a
# scripted stick behind the platform's joystick backend). For each NAME.skr it writes
# NAME.expected, the frames, score and state digest its playback must end with.
#
#   scripts/make-test-recordings.sh [BUILD [NAME...]]   defaults: build, every recording
#
# Run it when a change to the match is meant to change what the recordings play: the suite
# then shows the frame where the match leaves each one. Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
shift || true
out=$root/tests/recordings
game=$build/skimflare
stick_game=$build/skimflare-scripted-joystick
[ -x "$game" ] && [ -x "$stick_game" ] ||
    { echo "build the game and its tests in $build first" >&2; exit 1; }
frames=$(mktemp -d)
export E2E_OUT=$frames E2E_SETTLE=0.1
# shellcheck source=tests/e2e/support.bash
source "$root/tests/e2e/support.bash" "$game"
# shellcheck source=scripts/match_pilot.bash
source "$root/scripts/match_pilot.bash"

# Starts a fresh X server and the game recording into $out/$1.skr; waits at the kick-off.
start_recording() {
    e2e_start_x
    mouse 320 300 # throttle 0.25: the craft stands still
    e2e_start_game --record "$out/$1.skr"
    wait_until_still 15
}

# Quits with Q and writes what the recording's playback ends with.
finish_recording() {
    local name=$1 result
    xdotool key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$name: the game exited with $E2E_EXIT_CODE"
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
    # The playback's own line, drawn as fast as it goes on a server of its own.
    e2e_start_x
    result=$(SDL_AUDIODRIVER=dummy "$E2E_GAME" --timedemo "$out/$name.skr") ||
        e2e_fail "$name: its playback failed: $result"
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
    sed -E 's/^timedemo: ([0-9]+) frames .*, (RED [0-9]+ BLUE [0-9]+, state [0-9a-f]+)$/\1 frames, \2/' \
        <<<"$result" >"$out/$name.expected"
    echo "$name: $(cat "$out/$name.expected"), $(stat -c %s "$out/$name.skr") bytes"
}

# Ends a recording that is not kept: the game and its X server go.
abandon_recording() {
    kill -9 "$E2E_GAME_PID" 2>/dev/null
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
}

# A goal each way: the pilot scores for RED at its first run, then the opponent for BLUE. A run
# that misses starts the recording again, so that it stays short.
record_goals() {
    local try
    for try in $(seq 1 8); do
        start_recording goals
        score_for_red 1 && break
        echo "goals: run $try missed the red goal; recording again"
        abandon_recording
        [ "$try" != 8 ] || e2e_fail "goals: eight runs at the red goal missed"
    done
    wait_until_still 40
    shot .before-blue
    press_space
    shoot_until_hud_changes "$frames/.before-blue.png" .blue 60 || e2e_fail "goals: BLUE never scored"
    wait_until_still 40
    finish_recording goals
}

# A whole match lost ten to nothing, to GAME OVER, and the first second of the next match.
record_game_over() {
    start_recording game_over
    local _
    for _ in $(seq 1 12); do
        press_space
        shot .playing
        shoot_until_hud_changes "$frames/.playing.png" .scored 60 || e2e_fail "game_over: no goal"
        wait_until_still 40
        [ "$(hud_text_width "$frames/.still.png")" -lt 100 ] && break
    done
    [ "$(hud_text_width "$frames/.still.png")" -lt 100 ] || e2e_fail "game_over: the match never ended"
    press_space
    sleep 1
    finish_recording game_over
}

# Driving, two pauses with P (the pointer moving while paused), driving on.
record_pause() {
    start_recording pause
    press_space
    mouse 420 120
    sleep 1.5
    e2e_hold_key p 0.1
    mouse 200 100
    sleep 1.5
    e2e_hold_key p 0.1
    sleep 1
    e2e_hold_key p 0.1
    sleep 0.5
    e2e_hold_key p 0.1
    mouse 480 60
    sleep 1.5
    finish_recording pause
}

# Driving, then the process stopped for 1.5 s (SIGSTOP) and driving on: one long frame.
record_stall() {
    start_recording stall
    press_space
    mouse 380 80
    sleep 1.5
    kill -STOP "$E2E_GAME_PID"
    sleep 1.5
    kill -CONT "$E2E_GAME_PID"
    sleep 1.5
    finish_recording stall
}

# The mouse plays while the joystick answers "unplugged"; the stick takes over with a button
# (space) and drives; unplugged again, the mouse has the craft back; the stick once more.
record_joystick() {
    local stick=$frames/stick
    echo "32768 32768 0" >"$stick"
    E2E_GAME=$stick_game SKIMFLARE_SCRIPTED_STICK=$stick start_recording joystick
    echo unplugged >"$stick"
    press_space
    mouse 400 100
    sleep 1.5
    echo "32768 32768 1" >"$stick"
    sleep 0.3
    echo "52000 0 0" >"$stick"
    sleep 1.5
    echo unplugged >"$stick"
    mouse 200 120
    sleep 1.5
    echo "12000 20000 0" >"$stick"
    sleep 1.5
    finish_recording joystick
}

names=("$@")
[ ${#names[@]} -gt 0 ] || names=(goals game_over pause stall joystick)
for name in "${names[@]}"; do
    "record_$name"
done
rm -rf "$frames"
