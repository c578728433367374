# The media digest a recording carries covers what the game loads: stray files in media/ (one
# of 2 GB, ones that cannot be read) neither stop --record nor keep a recording from playing,
# and a changed texture a model names makes a playback refuse the recording.
source "$(dirname "$0")/support.bash"

root=$(mktemp -d)
trap 'e2e_end_game_and_children; rm -rf "$root"' EXIT
recordings=$(cd "$(dirname "$0")/../recordings" && pwd)
game=$root/game
e2e_copy_game "$game"
truncate -s 2G "$game/media/holiday-video.mkv"
ln -s loop "$game/media/loop" # a link to itself: any read of it fails

# A stray the player cannot read does not stop --record: without a display it gets as far as
# plain play does (no window, exit code 0). Root reads everything, so a test run as root runs
# the game as nobody for this.
echo private >"$game/media/private.txt"
chmod 000 "$game/media/private.txt"
as_player=()
player_env=()
# Options as given, with any suppressions file copied to where nobody can read it (a tree
# under /root is closed to nobody, and a sanitizer that cannot read its file ends the game).
readable_options() {
    local options=$1 file
    file=$(sed -n 's/^\(.*:\)\{0,1\}suppressions=\([^:]*\).*/\2/p' <<<"$options")
    if [ -n "$file" ]; then
        cp "$file" "$root/${file##*/}"
        chmod 644 "$root/${file##*/}"
        options=${options/"$file"/"$root/${file##*/}"}
    fi
    echo "$options"
}
# The preloaded libraries as given, copied to where nobody can read them (a sanitizer suite
# preloads one from its build tree), separated by ':'.
readable_preload() {
    local file files copies=()
    IFS=: read -ra files <<<"$1"
    for file in "${files[@]}"; do
        cp "$file" "$root/${file##*/}"
        chmod 644 "$root/${file##*/}"
        copies+=("$root/${file##*/}")
    done
    (IFS=:; echo "${copies[*]}")
}
if [ "$(id -u)" = 0 ]; then
    as_player=(runuser -u nobody --)
    chmod 755 "$root" "$game" "$game/media"
    chmod 1777 "$root"
    # nobody's own settings folder, and the sanitizers' files where nobody reads them.
    player_env=(XDG_CONFIG_HOME="$root/config")
    for var in ASAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS UBSAN_OPTIONS; do
        [ -z "${!var:-}" ] || player_env+=("$var=$(readable_options "${!var}")")
    done
    # From here on, so that runuser's child finds them as nobody already.
    [ -z "${LD_PRELOAD:-}" ] || export LD_PRELOAD=$(readable_preload "$LD_PRELOAD")
fi
"${as_player[@]}" env DISPLAY= "${player_env[@]}" "$game/skimflare" --record "$root/none.skr" 2>"$root/err"
code=$?
echo "--record with an unreadable stray, no display: exit $code: $(cat "$root/err")"
[ "$code" = 0 ] && ! grep -q "cannot read" "$root/err" ||
    e2e_fail "an unreadable stray file stopped --record: exit code $code, $(cat "$root/err")"
[ ! -e "$root/none.skr" ] || e2e_fail "a game that never started left a recording"

# A recording of the suite, made with the shipped media, plays with the strays beside them.
expected=$(cat "$recordings/goals.expected")
e2e_start_x
out=$(SDL_AUDIODRIVER=dummy timeout 120 "$game/skimflare" --timedemo "$recordings/goals.skr" 2>"$root/err")
code=$?
echo "goals.skr among strays: exit $code: $out $(cat "$root/err")"
[ "$code" = 0 ] || e2e_fail "goals.skr among stray media files: exit code $code, $(cat "$root/err")"
got=$(sed -E 's/^timedemo: ([0-9]+) frames .*, (RED .*)$/\1 frames, \2/' <<<"$out")
[ "$got" = "$expected" ] || e2e_fail "goals.skr ended with '$got', not '$expected'"

# --record starts as plain play does, and what it records plays.
E2E_GAME=$game/skimflare e2e_start_game --record "$root/new.skr"
sleep 1
xdotool key q
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "--record among strays: exit code $E2E_EXIT_CODE"
out=$(SDL_AUDIODRIVER=dummy timeout 60 "$game/skimflare" --timedemo "$root/new.skr" 2>"$root/err")
code=$?
echo "recorded among strays: exit $code: $out $(cat "$root/err")"
[ "$code" = 0 ] || e2e_fail "the recording made among strays: exit code $code, $(cat "$root/err")"

# A texture the game loads is part of the digest.
printf 'x' >>"$game/media/ball.bmp"
SDL_AUDIODRIVER=dummy timeout 60 "$game/skimflare" --timedemo "$root/new.skr" >/dev/null 2>"$root/err"
code=$?
echo "after a texture changed: exit $code: $(cat "$root/err")"
[ "$code" = 2 ] && grep -q "was recorded with other media" "$root/err" ||
    e2e_fail "a changed texture did not change the digest: exit code $code, $(cat "$root/err")"
echo PASS
