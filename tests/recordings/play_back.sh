# Plays one recorded match back in the real game and demands the frames, score and state
# digest its NAME.expected gives; the game itself checks every state digest along the way and
# stops at the frame where the match leaves the recording (exit 3). Drawn as fast as it goes
# (--timedemo); with a third argument "replay", also at the pace it was played (--replay).
#   play_back.sh GAME RECORDING.skr [replay]
# Each recording's output in a folder of its own, also when run by hand.
E2E_OUT=${E2E_OUT:-$(dirname "$1")/e2e-output/recorded_$(basename "$2" .skr)}
source "$(dirname "$0")/../e2e/support.bash"

recording=$2
expected=$(cat "${recording%.skr}.expected")
e2e_start_x

play() {
    local mode=$1 out code
    out=$(SDL_AUDIODRIVER=dummy "$E2E_GAME" "--$mode" "$recording" 2>"$E2E_OUT/playback.err")
    code=$?
    echo "$out"
    cat "$E2E_OUT/playback.err" >&2
    [ "$code" = 0 ] || e2e_fail "--$mode $recording: exit code $code"
    case $mode in
    timedemo) got=$(sed -E 's/^timedemo: ([0-9]+) frames .*, (RED .*)$/\1 frames, \2/' <<<"$out") ;;
    replay) got=${out#replay: } ;;
    esac
    [ "$got" = "$expected" ] || e2e_fail "--$mode ended with '$got', the recording with '$expected'"
}

play timedemo
[ "${3:-}" != replay ] || play replay
echo PASS
