# The game installed deep in folders of long names (a path far beyond 259 characters) finds
# every media file there: no "ERROR" box, and the first frame is drawn.
source "$(dirname "$0")/support.bash"

root=$(mktemp -d)
trap 'e2e_end_game_and_children; rm -rf "$root"' EXIT

deep=$root/$(printf 'a%.0s' $(seq 1 200))/$(printf 'b%.0s' $(seq 1 200))
e2e_copy_game "$deep"
echo "the game's folder: ${#deep} characters"
e2e_start_x
e2e_start_game_through_boxes "$deep/skimflare" --window
echo "$E2E_BOXES box(es); standard error: $(cat "$E2E_OUT/stderr.txt")"
[ "$E2E_BOXES" = 0 ] || e2e_fail "$E2E_BOXES boxes for a game in a folder of ${#deep} characters"
xdotool key q
e2e_wait_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "Q gave exit code $E2E_EXIT_CODE"
echo PASS
