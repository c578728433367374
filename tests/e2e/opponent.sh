# The opponent's strength through the real game: a match recorded at --opponent hard and
# --frame-rate 60 keeps both in its recording, and plays back at them (to its own end state)
# whatever the settings file says; the same recording told it was played against the normal
# opponent, or a frame every 30 ms, leaves its own match. From the settings file, past
# a bad line, the strength reaches the recording, and an Alt+Enter written back keeps its line.
source "$(dirname "$0")/support.bash"

conf="$XDG_CONFIG_HOME/skimflare/settings.conf"
mkdir -p "$(dirname "$conf")"
inspect=$(dirname "$E2E_GAME")/skimflare-inspect
e2e_start_x

# Records a few seconds of play, the opponent chasing the ball, into $1 (arguments after it go
# to the game).
record() {
    local recording=$1
    shift
    rm -f "$recording"
    xdotool mousemove 320 300 # the craft stands still
    e2e_start_game --record "$recording" "$@" 2>"$E2E_OUT/stderr.txt"
    sleep 3 # the glide to kick-off
    e2e_hold_key space
    xdotool mousemove 420 200
    sleep 2.5
}

quit() {
    e2e_hold_key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q: exit code $E2E_EXIT_CODE"
}

field() {
    "$inspect" "$1" | awk -v key="$2:" '$1 == key {print $2}'
}

# The header's byte at the opponent (and the frame rate five bytes before it), from the length
# of the game's version at offset 11: mark 8, format 2, header length 1, version length 1 and
# text, media digest 8, seed 4, digest interval 2, frame rate 1, period 4.
opponent_offset() {
    local length
    length=$(od -An -tu1 -j11 -N1 "$1" | tr -d ' ')
    echo $((12 + length + 8 + 4 + 2 + 1 + 4))
}

# Writes $1 as $2 with the bytes from offset $3 set to the octal escapes $4.
patched() {
    cp "$1" "$2"
    printf "$4" | dd of="$2" bs=1 seek="$3" conv=notrunc status=none
}

echo "--- recorded at hard and 60, the settings file saying easy and 30"
printf 'opponent = easy\nframe-rate = 30\n' >"$conf"
hard=$E2E_OUT/hard.skr
record "$hard" --opponent hard --frame-rate 60
quit
echo "header: opponent $(field "$hard" opponent), frame rate $(field "$hard" frameRate), $(field "$hard" frames) frames"
[ "$(field "$hard" opponent)" = hard ] || e2e_fail "the recording does not say hard"
[ "$(field "$hard" frameRate)" = 60 ] || e2e_fail "the recording does not say 60"
out=$(SDL_AUDIODRIVER=dummy "$E2E_GAME" --timedemo "$hard" 2>"$E2E_OUT/playback.err") ||
    e2e_fail "--timedemo of its own recording: exit code $? ($(cat "$E2E_OUT/playback.err"))"
echo "$out"

echo "--- told the normal opponent, or a gate of 30 ms, it leaves its match"
at=$(opponent_offset "$hard")
# The opponent's byte to 1 (normal); the period before it to 30000 us (30 75 00 00).
for change in "opponent $at \\001" "period $((at - 4)) \\060\\165"; do
    read -r what offset bytes <<<"$change"
    patched "$hard" "$E2E_OUT/patched.skr" "$offset" "$bytes"
    case $what in
    opponent) [ "$(field "$E2E_OUT/patched.skr" opponent)" = normal ] ;;
    period) [ "$(field "$E2E_OUT/patched.skr" framePeriodUs)" = 30000 ] ;;
    esac || e2e_fail "the offset $offset is not the $what's"
    SDL_AUDIODRIVER=dummy "$E2E_GAME" --timedemo "$E2E_OUT/patched.skr" >/dev/null 2>"$E2E_OUT/playback.err"
    code=$?
    echo "$what changed: exit code $code, $(cat "$E2E_OUT/playback.err")"
    [ "$code" = 3 ] || e2e_fail "the recording played on with its $what changed"
done

echo "--- from the settings file, past a bad line"
printf '# mine\nopponent = brutal\nopponent = easy\n' >"$conf"
easy=$E2E_OUT/easy.skr
record "$easy"
grep -qxF "skimflare: $conf:2: opponent 'brutal' is not easy, normal or hard; using normal" \
    "$E2E_OUT/stderr.txt" || e2e_fail "the bad line was not named: $(cat "$E2E_OUT/stderr.txt")"
xdotool key alt+Return
sleep 1
quit
[ "$(field "$easy" opponent)" = easy ] || e2e_fail "the file's easy did not reach the recording"
[ "$(field "$easy" frameRate)" = 30 ] || e2e_fail "the default frame rate is not the recording's"
diff "$conf" <(printf '# mine\nopponent = brutal\nopponent = easy\nwindow = yes\n') ||
    e2e_fail "the file was not kept as it was, with the window's line added"
SDL_AUDIODRIVER=dummy "$E2E_GAME" --timedemo "$easy" >/dev/null 2>"$E2E_OUT/playback.err" ||
    e2e_fail "--timedemo of the easy recording: exit code $? ($(cat "$E2E_OUT/playback.err"))"
echo PASS
