#!/bin/sh
# Runs a command on a virtual X server of its own:
#   with-display.sh [--screen WxH] COMMAND [ARGS...]
# (1280x1024 unless --screen says). A display of its own for each test: no
# other test takes its focus, its clipboard or its input, so the tests run
# side by side, and none of them opens windows on the desktop of the
# person who runs them. The X server chooses a free display number itself
# (-displayfd), so that servers started at the same moment never collide.
screen=1280x1024
if [ "$1" = "--screen" ]; then
  screen="$2"
  shift 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "no Xvfb to start a virtual display" >&2
  exit 1
fi
dir="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# The number comes once the server takes connections.
waited=0
until [ -s "$dir/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$waited" -gt 600 ]; then
    echo "the virtual display did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.05
  waited=$((waited + 1))
done
DISPLAY=":$(cat "$dir/display")"
export DISPLAY
unset WAYLAND_DISPLAY XAUTHORITY
"$@"
