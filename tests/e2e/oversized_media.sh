# Media files far larger than any real one (sparse, so they take no disk): each is refused
# from its size before anything is read or allocated, a model or a texture with its "ERROR"
# box, a sound or the tune with one line on standard error naming the file. The game's memory
# stays that of a normal start, the first frame is drawn, and Q ends it with exit code 0.
source "$(dirname "$0")/support.bash"

root=$(mktemp -d)
trap 'e2e_end_game_and_children; rm -rf "$root"' EXIT

# file, size, boxes expected, whether standard error names the file, the sound driver (one that
# does not exist leaves the game without a sound device, and so without music)
cases="cars.mid 2G 0 yes dummy
cars.mid 2G 0 yes no-such-driver
bounce.wav 65M 0 yes dummy
ball.a3f 65M 1 no dummy
ball.bmp 66M 1 no dummy"

while read -r file size boxes named driver; do
    dir="$root/big-$file"
    e2e_copy_game "$dir"
    truncate -s "$size" "$dir/media/$file"
    e2e_start_x
    SDL_AUDIODRIVER=$driver e2e_start_game_through_boxes "$dir/skimflare" --window
    peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$E2E_GAME_PID/status")
    echo "$file of $size ($driver sound): $E2E_BOXES box(es), peak resident $((peak_kb / 1024)) MB"
    [ "$E2E_BOXES" = "$boxes" ] || e2e_fail "$file of $size: $E2E_BOXES boxes, expected $boxes"
    [ "$peak_kb" -lt $((400 * 1024)) ] || e2e_fail "$file of $size: $((peak_kb / 1024)) MB resident"
    if [ "$named" = yes ]; then
        cat "$E2E_OUT/stderr.txt"
        grep -qF "$dir/media/$file: file too large" "$E2E_OUT/stderr.txt" ||
            e2e_fail "standard error does not name $file"
    fi
    xdotool key q
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$file of $size: Q gave exit code $E2E_EXIT_CODE"
    e2e_end_game_and_children
    E2E_XVFB_PID=""
done <<<"$cases"
echo PASS
