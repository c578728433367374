# Playing the real game as a player would, from what the screen shows: screenshots, the mouse,
# waiting until the view comes to rest, and the pilot that finds the ball and the red goal and
# drives the ball into it. Sourced after tests/e2e/support.bash by the contact-sheet and
# test-recording scripts, with $root the source tree and $frames the folder for screenshots.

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
    local calm=0
    shot .still-a
    wait_for "$1" view_calm_five_looks || e2e_fail "the view never came to rest"
}

# One look 0.3 s after the last; succeeds at the fifth look in a row that saw nothing move.
view_calm_five_looks() {
    sleep 0.2
    shot .still
    if [ "$(e2e_pixels_differing "$frames/.still-a.png" "$frames/.still.png" "$view")" -lt 20 ]; then
        calm=$((calm + 1))
        [ "$calm" -lt 5 ] || return 0
    else
        calm=0
    fi
    mv "$frames/.still.png" "$frames/.still-a.png"
    return 1
}

# Width in pixels of the HUD's text: the score line is far wider than "GAME OVER".
hud_text_width() {
    /usr/bin/convert "$1" -crop "$hud" +repage -fuzz 10% -fill white -opaque white \
        -fill black +opaque white -trim -format "%w" info:
}

# Shoots every ~0.15 s until the HUD changes from what $1 shows (a goal), keeps the first frame
# after the change as $2.
shoot_until_hud_changes() {
    wait_for "$3" hud_changed_from "$1" "$2"
}

hud_changed_from() {
    shot .goal
    [ "$(e2e_pixels_differing "$1" "$frames/.goal.png" "$hud")" -gt 20 ] || return 1
    mv "$frames/.goal.png" "$frames/$2.png"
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


# From a kick-off at rest: full ahead onto the ball, steering at it; carried, round to the right
# until the red goal at -z is ahead, at it, and a shot from about twelve units out. Whoever
# scores ends the try; a miss is tried again at the next kick-off, up to $1 tries. Returns 0
# when RED scored, with the moments in $frames: .carrying, .red-goal and .scored (the first
# frame after the goal).
score_for_red() {
    local tries=$1 try
    for try in $(seq 1 "$tries"); do
        [ "$try" = 1 ] || wait_until_still 40
        press_space
        shot .kickoff
        rm -f "$frames/.carrying.png" "$frames/.red-goal.png" "$frames/.scored.png"
        if chase_ball 6 && drive_at_red_goal 10; then
            mouse 320 300
            press_space
            if shoot_until_hud_changes "$frames/.kickoff.png" .scored 8 &&
                [ "$(e2e_pixels_differing "$frames/.kickoff.png" "$frames/.scored.png" "$red_score")" -gt 10 ]; then
                return 0
            fi
        fi
        mouse 320 300
        [ -e "$frames/.scored.png" ] || shoot_until_hud_changes "$frames/.kickoff.png" .scored 40 || true
    done
    return 1
}
