#!/bin/sh
# The reader started with a DISPLAY that no X server answers: it must fail,
# naming that display and the reason, instead of running invisibly.
program="$1"
out=$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:59999 "$program" 2>&1)
status=$?
echo "$out"
[ "$status" -ne 0 ] || { echo "the reader did not fail"; exit 1; }
echo "$out" | grep -q 'cannot open the display ":59999" (no X server can be reached there' ||
  { echo "the message does not name the display and the reason"; exit 1; }
