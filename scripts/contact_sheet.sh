#!/usr/bin/env bash
# Plays one scripted match of the real game under its own Xvfb and writes a contact sheet of
# its key moments: the kick-off glide, waiting, carrying the ball, driving at each goal, a
# goal, the opponent with the ball and "GAME OVER".
#
#   scripts/contact_sheet.sh [GAME [SHEET]]     defaults: build/skimflare docs/contact-sheet.png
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

# shellcheck source=scripts/match_pilot.bash
source "$root/scripts/match_pilot.bash"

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

score_for_red 5 || e2e_fail "five runs at the red goal missed"
mv "$frames/.carrying.png" "$frames/3-carrying.png"
mv "$frames/.red-goal.png" "$frames/4-red-goal.png"
mv "$frames/.scored.png" "$frames/5-goal.png"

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
e2e_wait_exit

make_sheet
echo "$sheet (frames in $frames)"
