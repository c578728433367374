#!/usr/bin/env bash
# Plays one scripted match of the real game under its own Xvfb and writes a contact sheet of
# its key moments: the kick-off glide, waiting, carrying the ball, driving at each goal, a
# goal, the opponent with the ball and "GAME OVER".
#
#   scripts/contact-sheet.sh [GAME [SHEET]]     defaults: build/skimflare docs/contact-sheet.png
#
# The frames themselves are kept in $CONTACT_FRAMES (default: a new temporary folder); with
# CONTACT_SHEET_ONLY=1 the sheet is laid out again from the frames already there, without a
# match. With CONTACT_AUDIO=file.f32 the game's sound goes to SDL's disk driver (32-bit float
# stereo at 44100 Hz) instead of the dummy one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath -m "${1:-$root/build/skimflare}")
sheet=$(realpath -m "${2:-$root/docs/contact-sheet.png}")
[ -x "$game" ] || { echo "no game binary at $game: build it first" >&2; exit 1; }
frames=${CONTACT_FRAMES:-$(mktemp -d)}
mkdir -p "$frames" "$(dirname "$sheet")"
export E2E_OUT=$frames E2E_SETTLE=0.1
# shellcheck source=tests/e2e/support.bash
source "$root/tests/e2e/support.bash" "$game"

hud=160x30+0+450
red_score=60x30+0+450 # "RED: n", the left part of the score line
view=640x440+0+0

shot() {
    e2e_screenshot "$1" >/dev/null
}

# Moves the mouse and so sets steer and throttle: x from the left edge, y from the top; the
# craft stands still at y = 300, drives full ahead at y = 0.
mouse() {
    xdotool mousemove "$1" "$2"
}

# Waits until nothing moves in the 3D view for about two seconds: the match is waiting for
# space. (Right after a goal at the far end the view can stand still for a second while the
# ball and the opponent glide back from outside it.) Leaves the still frame as
# $frames/.still.png.
wait_until_still() {
    local seconds=$1 calm=0
    shot .still-a
    for _ in $(seq 1 $((seconds * 3))); do
        sleep 0.3
        shot .still
        if [ "$(e2e_pixels_differing "$frames/.still-a.png" "$frames/.still.png" "$view")" -lt 20 ]; then
            calm=$((calm + 1))
            [ "$calm" -lt 5 ] || return 0
        else
            calm=0
        fi
        mv "$frames/.still.png" "$frames/.still-a.png"
    done
    e2e_fail "the view never came to rest"
}

# Width in pixels of the HUD's text: the score line is far wider than "GAME OVER".
hud_text_width() {
    /usr/bin/convert "$1" -crop "$hud" +repage -fuzz 10% -fill white -opaque white \
        -fill black +opaque white -trim -format "%w" info:
}

# Shoots every ~0.15 s until the HUD changes from what $1 shows (a goal), keeps the first frame
# after the change as $2.
shoot_until_hud_changes() {
    local before=$1 name=$2 seconds=$3
    for _ in $(seq 1 $((seconds * 6))); do
        shot .goal
        if [ "$(e2e_pixels_differing "$before" "$frames/.goal.png" "$hud")" -gt 20 ]; then
            mv "$frames/.goal.png" "$frames/$name.png"
            return 0
        fi
    done
    return 1
}

# Prints "x y top count" of the ball or the red goal frame in a screenshot, or nothing.
pilot() {
    "$root/scripts/contact_sheet_pilot.py" "$1" "$frames/$2.png"
}

# Mouse x that turns the view toward screen column $1, at full throttle. A look takes about
# 0.35 s (screenshot and search); at this gain the turn in that time about closes the gap.
steer_at() {
    local x=$((320 + ($1 - 320) * 3 / 4))
    mouse $((x < 0 ? 0 : (x > 639 ? 639 : x))) 0
}

# Drives at the ball, full ahead and steering at it, until it sits low in the view: carried.
chase_ball() {
    local seconds=$1
    for _ in $(seq 1 $((seconds * 5))); do
        shot .pilot
        # shellcheck disable=SC2046 # x y top count, or nothing
        set -- $(pilot ball .pilot)
        if [ "$#" -lt 4 ]; then
            mouse 320 0
        elif [ "$3" -gt 300 ]; then
            return 0
        else
            steer_at "$1"
        fi
    done
    return 1
}

# With the ball carried: turns right until the red goal's frame shows, then drives at it. Keeps
# the first view with the goal ahead as .carrying and a nearer one as .red-goal; returns about
# twelve units out, where the crossbar rises 60 rows above the middle.
drive_at_red_goal() {
    local seconds=$1
    for _ in $(seq 1 $((seconds * 5))); do
        shot .pilot
        # shellcheck disable=SC2046 # x y top count, or nothing
        set -- $(pilot goal .pilot)
        if [ "$#" -lt 4 ] || [ "$4" -lt 30 ]; then
            # Half a turn rate: 20 degrees a look, less than the view is wide.
            mouse 480 0
            continue
        fi
        steer_at "$1"
        if [ ! -e "$frames/.carrying.png" ] && [ "$1" -gt 240 ] && [ "$1" -lt 400 ]; then
            cp "$frames/.pilot.png" "$frames/.carrying.png"
        elif [ -e "$frames/.carrying.png" ] && [ "$3" -lt 195 ]; then
            cp "$frames/.pilot.png" "$frames/.red-goal.png"
            [ "$3" -gt 182 ] || return 0
        fi
    done
    return 1
}

press_space() {
    e2e_hold_key space 0.3
}

# One picture of the eight moments, each with its caption.
make_sheet() {
    /usr/bin/montage \
        -label "kick-off glide" "$frames/1-kickoff-glide.png" \
        -label "waiting for space" "$frames/2-waiting.png" \
        -label "carrying the ball" "$frames/3-carrying.png" \
        -label "driving at the red goal" "$frames/4-red-goal.png" \
        -label "a goal" "$frames/5-goal.png" \
        -label "driving at the blue goal" "$frames/6-blue-goal.png" \
        -label "the opponent with the ball" "$frames/7-opponent-ball.png" \
        -label "GAME OVER" "$frames/8-game-over.png" \
        -tile 4x2 -geometry 480x360+6+6 -background "#202020" -fill white -font DejaVu-Sans -pointsize 18 \
        -depth 8 "$sheet"
}

if [ "${CONTACT_SHEET_ONLY:-}" = 1 ]; then
    make_sheet
    echo "$sheet"
    exit 0
fi

e2e_start_x
if [ -n "${CONTACT_AUDIO:-}" ]; then
    rm -f "$CONTACT_AUDIO"
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$CONTACT_AUDIO
fi
mouse 320 300
e2e_start_game
sleep 0.5
shot 1-kickoff-glide
wait_until_still 15
cp "$frames/.still.png" "$frames/2-waiting.png"

# Full ahead onto the ball, steering at it; carried, round to the right until the red goal at
# -z is ahead, at it, and a shot from about twelve units out. Whoever scores ends the try; a
# miss is tried again at the next kick-off.
scored=""
for attempt in 1 2 3 4 5; do
    [ "$attempt" = 1 ] || wait_until_still 40
    press_space
    shot .kickoff
    rm -f "$frames/.carrying.png" "$frames/.red-goal.png" "$frames/.scored.png"
    if chase_ball 6 && drive_at_red_goal 10; then
        mouse 320 300
        press_space
        if shoot_until_hud_changes "$frames/.kickoff.png" .scored 8 &&
            [ "$(e2e_pixels_differing "$frames/.kickoff.png" "$frames/.scored.png" "$red_score")" -gt 10 ]; then
            mv "$frames/.carrying.png" "$frames/3-carrying.png"
            mv "$frames/.red-goal.png" "$frames/4-red-goal.png"
            mv "$frames/.scored.png" "$frames/5-goal.png"
            scored=yes
            break
        fi
    fi
    mouse 320 300
    [ -e "$frames/.scored.png" ] || shoot_until_hud_changes "$frames/.kickoff.png" .scored 40 || true
done
[ -n "$scored" ] || e2e_fail "five runs at the red goal missed"

# Next kick-off: a left turn of about 70 degrees (0.62 s), which the arc it drives brings round
# to face the blue goal at +z.
wait_until_still 20
press_space
mouse 0 0
sleep 0.62
mouse 320 0
sleep 1.5
shot 6-blue-goal

# Stand at the kick-off spot and watch the opponent take the ball.
wait_until_still 30
mouse 320 300
press_space
sleep 3.4
shot 7-opponent-ball

# Let the opponent play the match out; every kick-off waits for space. After each goal the
# view comes to rest at the kick-off; the HUD then says "GAME OVER" or shows the score.
for _ in $(seq 1 25); do
    shot .playing
    shoot_until_hud_changes "$frames/.playing.png" .scored 40 || true
    wait_until_still 40
    if [ "$(hud_text_width "$frames/.still.png")" -lt 100 ]; then
        cp "$frames/.still.png" "$frames/8-game-over.png"
        break
    fi
    press_space
done
[ -e "$frames/8-game-over.png" ] || e2e_fail "the match never ended"
xdotool key q
e2e_wait_exit 10

make_sheet
echo "$sheet (frames in $frames)"
