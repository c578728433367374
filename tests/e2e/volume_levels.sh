# The volume as heard on the audio device (SDL's disk driver writes all the game plays to a
# file): levels from the settings file and from the volume keys, in dB against the game's own
# level over the same stretch of the tune, after the spoken welcome; the mute and a music level
# of 0 silent to the last sample; and the keys' level kept in the settings file.
source "$(dirname "$0")/support.bash"

settings="$XDG_CONFIG_HOME/skimflare/settings.conf"
e2e_start_x

# Plays for 8 s with the settings file holding $2 (nothing when empty), pressing the keys in
# $3 (none when empty) once the picture shows, and leaves what was heard in $E2E_OUT/$1.f32.
play() {
    local name=$1 file_text=$2 keys=$3 heard="$E2E_OUT/$1.f32"
    rm -f "$heard" "$settings"
    if [ -n "$file_text" ]; then
        mkdir -p "$(dirname "$settings")"
        printf '%s\n' "$file_text" >"$settings"
    fi
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$heard" e2e_start_game
    if [ -n "$keys" ]; then
        # shellcheck disable=SC2086
        xdotool key --delay 120 $keys
    fi
    sleep 8
    xdotool key q
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$name: exit code $E2E_EXIT_CODE"
    [ -s "$heard" ] || e2e_fail "$name: nothing reached the audio device"
}

# sox's figure named $4 ("RMS", "Maximum", "Minimum") of recording $1 from $2 s for $3 s.
figure() {
    sox -t f32 -r 44100 -c 2 "$1" -n trim "$2" "$3" stat 2>&1 | awk -v f="$4" '$1 == f && /amplitude/ {print $3}'
}

# The tune alone: from 4 s, when the welcome is over, to 8 s.
tune_rms() {
    figure "$E2E_OUT/$1.f32" 4 4 RMS
}

db() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a <= 0 || b <= 0) print "-inf"; else printf "%.2f\n", 20 * log(a / b) / log(10) }'
}

expect_db() {
    local name=$1 heard=$2 want=$3 level
    level=$(db "$heard" "$today")
    echo "$name: RMS $heard, $level dB against today's level (want $want dB)"
    awk -v l="$level" -v w="$want" 'BEGIN { d = l - w; exit !(l != "-inf" && d < 0.5 && d > -0.5) }' ||
        e2e_fail "$name is $level dB, not $want dB"
}

expect_silent() {
    local name=$1 max min
    max=$(figure "$E2E_OUT/$name.f32" 4 4 Maximum)
    min=$(figure "$E2E_OUT/$name.f32" 4 4 Minimum)
    echo "$name: from 4 s to 8 s the samples lie between $min and $max"
    awk -v a="$max" -v b="$min" 'BEGIN { exit !(a == 0 && b == 0) }' || e2e_fail "$name is not silent"
}

play today "" ""
today=$(tune_rms today)
awk -v r="$today" 'BEGIN { exit !(r > 0.005) }' || e2e_fail "the tune is silent at today's level ($today)"

play full "volume = 100" ""
expect_db "volume = 100 in the settings file" "$(tune_rms full)" 0

play half "volume = 50" ""
expect_db "volume = 50 in the settings file" "$(tune_rms half)" -12.04

play quieter "" "minus minus minus minus minus"
expect_db "five presses of -" "$(tune_rms quieter)" -12.04
grep -qx 'volume = 50' "$settings" || e2e_fail "the keys' level was not kept: $(cat "$settings")"

play louder "volume = 30" "equal"
expect_db "volume = 30 and a press of =" "$(tune_rms louder)" -15.92
grep -qx 'volume = 40' "$settings" || e2e_fail "the keys' level was not kept: $(cat "$settings")"

play muted "" "m"
expect_silent muted
grep -qx 'mute = yes' "$settings" || e2e_fail "the mute was not kept: $(cat "$settings")"

play no_music "music-volume = 0" ""
expect_silent no_music
welcome=$(figure "$E2E_OUT/no_music.f32" 0 3 RMS)
echo "no_music: the welcome's RMS over the first 3 s is $welcome"
awk -v r="$welcome" 'BEGIN { exit !(r > 0.01) }' || e2e_fail "the announcer went with the music ($welcome)"
echo PASS
