# A FIFO, a folder or a device in place of a media file: the game opens none of them in a way
# that waits, reads none of them, and treats each as a file it cannot open, with the "ERROR"
# box a model or a texture gets and the silence a sound or the tune gets. The first frame is
# then drawn and Q ends the game with exit code 0.
source "$(dirname "$0")/support.bash"

root=$(mktemp -d)
trap 'e2e_end_game_and_children; rm -rf "$root"' EXIT

# file, what takes its place, boxes expected
cases="ball.a3f fifo 1
ball.bmp fifo 1
bounce.wav fifo 0
cars.mid fifo 0
ball.a3f folder 1
cars.mid device 0
crash.wav device 0"

while read -r file kind boxes; do
    dir="$root/$kind-$file"
    e2e_copy_game "$dir"
    rm "$dir/media/$file"
    case $kind in
    fifo) mkfifo "$dir/media/$file" ;;
    folder) mkdir "$dir/media/$file" ;;
    device) ln -s /dev/zero "$dir/media/$file" ;;
    esac
    e2e_start_x
    e2e_start_game_through_boxes "$dir/skimflare" --window
    echo "$file as a $kind: $E2E_BOXES box(es)"
    [ "$E2E_BOXES" = "$boxes" ] || e2e_fail "$file as a $kind: $E2E_BOXES boxes, expected $boxes"
    xdotool key q
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$file as a $kind: Q gave exit code $E2E_EXIT_CODE"
    e2e_end_game_and_children
    E2E_XVFB_PID=""
done <<<"$cases"
echo PASS
