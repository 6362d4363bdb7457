#!/usr/bin/env bash
# Runs a Windows program that opens windows under Wine, on the X display of
# $DISPLAY (tests/gui/with-display.sh gives one of its own): Wine's X11
# driver needs one, and without it no window can be created. The prefix is
# one of its own, not the one of scripts/wine-run.sh: a Wine server stays
# tied to the display of its first program, and those run without any. Its
# server is stopped before and after, so that the next run finds none tied
# to a display that is gone.
set -euo pipefail
export WINEDEBUG=-all
: "${BITWRIGHT_WINDOW_PREFIX:=${TMPDIR:-/tmp}/bitwright-wine-window-$(id -u)}"
export WINEPREFIX="$BITWRIGHT_WINDOW_PREFIX"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo "$(dirname "$wine")/wineserver")
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-window-run.sh: no DISPLAY; run it under tests/gui/with-display.sh" >&2
  exit 1
fi
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX/.run.lock"
flock 9
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  WINEDLLOVERRIDES="mscoree=;mshtml=" "$wine" wineboot -i >/dev/null 2>&1 || true
  # No window manager runs on the test's display: a window Wine hands to
  # one would wait two seconds for it each time it is hidden.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
  "$wineserver" -w 2>/dev/null || true
fi
status=0
"$wine" "$@" </dev/null || status=$?
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
exit "$status"
