#!/usr/bin/env bash
# Runs a command with DISPLAY set to an Xvfb of its own (one 640 x 480 screen, 24 bits), ended
# with the command: the GL tests run this way, so that any number of them run side by side.
# Listing a test binary's tests needs no display.
#   on_own_xvfb.sh COMMAND [ARGUMENTS...]
case " $* " in
*" --gtest_list_tests "*) exec "$@" ;;
esac
source "$(dirname "${BASH_SOURCE[0]}")/own_xvfb.bash"
own_xvfb_start -screen 0 640x480x24 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=$OWN_XVFB_DISPLAY
status=0
"$@" || status=$?
kill "$OWN_XVFB_PID" 2>/dev/null
wait "$OWN_XVFB_PID" 2>/dev/null
exit "$status"
