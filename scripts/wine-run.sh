#!/usr/bin/env bash
# Runs a Windows program under Wine: quiet, without a display, in the Wine
# prefix of $WINEPREFIX or else in one of the user's own in the temporary
# folder, made on first use. "--stop" ends the prefix's Wine instead.
set -euo pipefail
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
: "${WINEPREFIX:=${TMPDIR:-/tmp}/bitwright-wine-$(id -u)}"
export WINEPREFIX
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo "$(dirname "$wine")/wineserver")
if [ "${1:-}" = --stop ]; then
  exec "$wineserver" -k
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # One first start at a time. Without .NET and the HTML engine, which the
  # tests do not need, it neither asks to download them nor waits for that.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      WINEDLLOVERRIDES="mscoree=;mshtml=" "$wine" wineboot -i >/dev/null 2>&1 || true
      "$wineserver" -w 2>/dev/null || true
    fi
  ) 9>"$WINEPREFIX/.first-start.lock"
fi
# A server that stays a minute after its last program saves starting Wine
# again for every test. It and Wine's own services must not hold on to
# this program's output, or whoever reads it would wait for them.
if "$wineserver" -p60 </dev/null >/dev/null 2>&1; then
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
