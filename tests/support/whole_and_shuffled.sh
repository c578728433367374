#!/usr/bin/env bash
# Runs a GoogleTest binary whole, in one process: once in its own order, then shuffled with each
# seed given. ctest runs every test in a process of its own, which hides a test that relies on
# what an earlier one left; this run does not. Fails at the first run with a failure and names
# its seed (--gtest_shuffle --gtest_random_seed=SEED repeats it).
#   whole_and_shuffled.sh [--shuffled-only] BINARY SEED...
set -u
runs=(in-order)
if [ "$1" = --shuffled-only ]; then
    runs=()
    shift
fi
binary=$1
shift
for seed in "${runs[@]}" "$@"; do
    if [ "$seed" = in-order ]; then
        arguments=()
    else
        arguments=(--gtest_shuffle "--gtest_random_seed=$seed")
    fi
    echo "--- $(basename "$binary") ${arguments[*]:-in its own order}"
    if ! "$binary" "${arguments[@]}" --gtest_brief=1; then
        echo "FAIL: $(basename "$binary") fails run whole ${arguments[*]:-in its own order}" >&2
        exit 1
    fi
done
echo PASS
