#!/bin/sh
# The program's window must come on screen; prints how long that took. The
# limit only catches a window that never comes: shared machines are too
# noisy for a time to be a pass or fail.
program="$1"
title="Bitwright  v1.8.3.1"
limit_ms=30000

if ! command -v xwininfo >/dev/null 2>&1; then
  echo "xwininfo (x11-utils) is needed to watch for the window" >&2
  exit 1
fi

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

start=$(now_ms)
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

while :; do
  elapsed=$(( $(now_ms) - start ))
  if xwininfo -name "$title" 2>/dev/null | grep -q "Map State: IsViewable"; then
    echo "window \"$title\" on screen after ${elapsed} ms"
    # The main window is modal to nothing: a desktop that sees it modal
    # keeps it above every other window, or hides it from the task list.
    state=$(xprop -name "$title" _NET_WM_STATE 2>&1)
    case "$state" in
      *_NET_WM_STATE_MODAL*) echo "the main window says it is modal: $state" >&2; exit 1 ;;
    esac
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended before its window appeared" >&2
    exit 1
  fi
  if [ "$elapsed" -gt "$limit_ms" ]; then
    echo "no window \"$title\" within ${limit_ms} ms" >&2
    exit 1
  fi
  sleep 0.05
done
