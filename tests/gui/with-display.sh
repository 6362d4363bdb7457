#!/bin/sh
# Runs a command on the display there is, or on a virtual X server of its own.
#   with-display.sh [--screen WxH] COMMAND [ARGS...]
# --screen: always on a virtual X server of its own, of that size.
screen=""
if [ "$1" = "--screen" ]; then
  screen="$2"
  shift 2
fi
if [ -n "$DISPLAY" ] && [ -z "$screen" ]; then
  exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "no display and no xvfb-run to start one" >&2
  exit 1
fi
exec xvfb-run -a -s "-screen 0 ${screen:-1280x1024}x24 -noreset" "$@"
