# The keyboard steers and drives the craft, with the mouse left where it holds the craft still:
# the view turns while Left or Right is held and moves ahead while Up is held, and the match
# takes the mouse's full range from them (as the recording of the match shows: steer -1 and 1,
# throttle -1, back to 0 and standing still at 0.25 on release, as from the first frame with the
# mouse held there). Keys bound in the settings file by their names steer instead of the arrows.
source "$(dirname "$0")/support.bash"

scene=640x440+0+0
inspect="$(dirname "$E2E_GAME")/skimflare-inspect"
e2e_start_x
xdotool mousemove 320 300 # throttle 0.25: the craft stands still

# Holds key $1 for $2 s; prints how many pixels of the scene changed meanwhile.
scene_change_holding() {
    local before after
    before=$(e2e_screenshot "keys-before-$1")
    e2e_hold_key "$1" "$2"
    after=$(e2e_screenshot "keys-after-$1")
    e2e_pixels_differing "$before" "$after" $scene
}

# Runs a match recorded into $E2E_OUT/$1.skr with the keys in $2 each held in turn, after the
# round started; prints what each changed on the screen.
drive() {
    local name=$1 key
    shift
    rm -f "$E2E_OUT/$name.skr"
    e2e_start_game --record "$E2E_OUT/$name.skr"
    sleep 4 # the glide to kick-off
    e2e_hold_key space
    sleep 0.5
    for key in "$@"; do
        echo "$name: holding $key for 1 s changed $(scene_change_holding "$key" 1) scene pixels"
        sleep 0.3
    done
    xdotool key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$name: exit code $E2E_EXIT_CODE"
}

# The steer and throttle values the recording's frames took, in order, without repeats.
inputs() {
    "$inspect" --events "$E2E_OUT/$1.skr" | grep -oE '(steer|throttle)=[-0-9.]+' | tr '\n' ' '
}

out=$(drive arrows Left Right Up)
echo "$out"
for key in Left Right Up; do
    changed=$(sed -n "s/^arrows: holding $key for 1 s changed \([0-9]*\) .*/\1/p" <<<"$out")
    [ "${changed:-0}" -gt 20000 ] || e2e_fail "holding $key did not move the view ($changed pixels)"
done
seen=$(inputs arrows)
echo "recorded: $seen"
[ "$seen" = "throttle=0.25 steer=-1 steer=0 steer=1 steer=0 throttle=-1 throttle=0.25 " ] ||
    e2e_fail "the arrows did not steer and drive over the mouse's range: $seen"

mkdir -p "$XDG_CONFIG_HOME/skimflare"
printf 'key-turn-left = A\nkey-turn-right = D\nkey-forward = W\n' >"$XDG_CONFIG_HOME/skimflare/settings.conf"
out=$(drive bound Left a w)
echo "$out"
seen=$(inputs bound)
echo "recorded: $seen"
[ "$seen" = "throttle=0.25 steer=-1 steer=0 throttle=-1 throttle=0.25 " ] ||
    e2e_fail "the keys bound in the settings file did not steer instead of the arrows: $seen"
echo PASS
