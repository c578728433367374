#!/usr/bin/env bash
# The shipped game carries no test backend: no function or variable that the test-only
# libraries define is defined in the game's binary too.
#   no_test_backends.sh GAME LIBRARY...
set -euo pipefail
game=$1
shift

# Strong definitions only (code, data, read-only data, bss): inline functions and template
# code that both happen to instantiate are weak and say nothing about what was linked.
strong_definitions() {
    nm --defined-only --extern-only --demangle "$1" 2>/dev/null |
        awk 'NF >= 3 && $2 ~ /^[TDRB]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u
}

game_symbols=$(mktemp)
library_symbols=$(mktemp)
trap 'rm -f "$game_symbols" "$library_symbols"' EXIT
strong_definitions "$game" >"$game_symbols"
[ -s "$game_symbols" ] || { echo "no symbols read from $game (stripped?)" >&2; exit 1; }

status=0
for library in "$@"; do
    strong_definitions "$library" >"$library_symbols"
    # A library that yields nothing would make the check pass without looking.
    [ -s "$library_symbols" ] || { echo "no symbols read from $library" >&2; exit 1; }
    found=$(comm -12 "$game_symbols" "$library_symbols")
    if [ -n "$found" ]; then
        echo "$game defines what $(basename "$library") defines:" >&2
        echo "$found" >&2
        status=1
    fi
done
exit $status
