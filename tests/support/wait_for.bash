# The one way the test and helper scripts wait for something: a condition asked again until it
# holds or a ceiling of wall time has passed, first every tenth of a second, then less often
# (up to every half second), so that a long wait for a costly check (a screenshot) leaves the
# machine's cores to the tests beside it. The ceiling is time, not a number of tries, so a
# check that a loaded machine makes slow never ends the wait early; ceilings are generous,
# since a wait that ends in time costs only the time it took.
#   wait_for SECONDS COMMAND [ARGUMENTS...]   status 0 once COMMAND succeeds, 1 at the ceiling
# SECONDS may have a fraction (0.5). COMMAND runs in this shell, so a function may set
# variables for the caller to read afterwards.
wait_for() {
    local ceiling deadline pause=1
    ceiling=$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')
    shift
    deadline=$((${EPOCHREALTIME/./} + ceiling))
    while :; do
        "$@" && return 0
        [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
        sleep "0.$pause"
        [ "$pause" -ge 5 ] || pause=$((pause + 1))
    done
}
