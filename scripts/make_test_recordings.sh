#!/usr/bin/env bash
# Makes the recorded matches the test suite plays back (tests/recordings/): each is the real
# game played under its own Xvfb with --record, by xdotool like a player, under openbox with another window taking the focus, or by a joystick or game pad this
# script moves or a bot plays (skimflare-scripted-input, the game with a scripted stick and pad
# behind the platform's backends). For each NAME.skr it writes NAME.expected, the frames, score and state
# digest its playback must end with.
#
#   scripts/make_test_recordings.sh [BUILD [NAME...]]   defaults: build, every recording
#
# Run it when a change to the match is meant to change what the recordings play: the suite
# then shows the frame where the match leaves each one. Needs Xvfb, xdotool, ImageMagick,
# openbox and xlogo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
shift || true
out=$root/tests/recordings
game=$build/skimflare
input_game=$build/skimflare-scripted-input
[ -x "$game" ] && [ -x "$input_game" ] ||
    { echo "build the game and its tests in $build first" >&2; exit 1; }
frames=$(mktemp -d)
export E2E_OUT=$frames E2E_SETTLE=0.1
# shellcheck source=tests/e2e/support.bash
source "$root/tests/e2e/support.bash" "$game"
# shellcheck source=scripts/match_pilot.bash
source "$root/scripts/match_pilot.bash"

# Starts a fresh X server and the game recording into $out/$1.skr (with the further arguments
# given); waits at the kick-off.
start_recording() {
    local name=$1
    shift
    e2e_start_x
    mouse 320 300 # throttle 0.25: the craft stands still
    e2e_start_game --record "$out/$name.skr" "$@"
    wait_until_still 15
}

# Quits with Q and writes what the recording's playback ends with.
finish_recording() {
    local name=$1 result
    xdotool key q
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$name: the game exited with $E2E_EXIT_CODE"
    e2e_cleanup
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

# A goal each way: a game pad in the hands of the bot of skimflare-scripted-input (it sees the
# match the way the screen shows it) starts the round and scores for RED; unplugged, the mouse
# waits and the opponent scores for BLUE. A run in which BLUE scores first starts again.
record_goals() {
    local pad=$frames/pad try
    for try in $(seq 1 5); do
        echo none >"$pad"
        E2E_GAME=$input_game SKIMFLARE_SCRIPTED_PAD=$pad start_recording goals
        echo bot >"$pad"
        sleep 1
        shot .playing
        shoot_until_hud_changes "$frames/.playing.png" .scored 60 || e2e_fail "goals: nobody scored"
        if [ "$(e2e_pixels_differing "$frames/.playing.png" "$frames/.scored.png" "$red_score")" -gt 10 ]; then
            break
        fi
        echo "goals: run $try went to BLUE first; recording again"
        abandon_recording
        [ "$try" != 5 ] || e2e_fail "goals: BLUE scored first five times"
    done
    echo none >"$pad"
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
    E2E_GAME=$input_game SKIMFLARE_SCRIPTED_STICK=$stick start_recording joystick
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

# In a window under openbox: another client takes the focus for 1.5 s in play (the match stands
# still), the game has it back and plays on.
record_focus() {
    e2e_start_x 1024x768x24
    e2e_start_openbox
    xlogo -geometry 200x200+700+100 2>/dev/null &
    local other game_id
    other=$(e2e_wait_for_window xlogo 60) || e2e_fail "focus: xlogo did not start"
    mouse 320 300
    e2e_start_game --record "$out/focus.skr" --window
    game_id=$(e2e_wait_for_window SKIMFLARE 10)
    xdotool windowactivate "$game_id"
    e2e_wait_active SKIMFLARE
    wait_until_still 15
    press_space
    mouse 420 100
    sleep 1.5
    xdotool windowactivate "$other"
    e2e_wait_active xlogo
    mouse 200 100 # the pointer moves while the match stands still
    sleep 1.5
    xdotool windowactivate "$game_id"
    e2e_wait_active SKIMFLARE
    sleep 1.5
    finish_recording focus
}

# A game pad plugged in while the mouse plays takes over (its stick drives, Start pauses and
# resumes, a face button kicks), then is unplugged and the mouse has the craft back.
record_pad() {
    local pad=$frames/pad
    echo none >"$pad"
    E2E_GAME=$input_game SKIMFLARE_SCRIPTED_PAD=$pad start_recording pad
    press_space
    mouse 400 100
    sleep 1.5
    echo "20000 -30000 0 0" >"$pad"
    sleep 1.5
    echo "0 0 0 1" >"$pad"
    sleep 0.2
    echo "0 0 0 0" >"$pad"
    sleep 1
    echo "0 0 0 1" >"$pad"
    sleep 0.2
    echo "-15000 -32768 1 0" >"$pad"
    sleep 1.5
    echo none >"$pad"
    mouse 220 120
    sleep 1.5
    finish_recording pad
}

names=("$@")
[ ${#names[@]} -gt 0 ] || names=(goals game_over pause stall joystick focus pad)
for name in "${names[@]}"; do
    "record_$name"
done
rm -rf "$frames"
