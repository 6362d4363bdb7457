#!/usr/bin/env bash
# Runs a Windows program that opens windows under Wine, on the X display of
# $DISPLAY (tests/gui/with-display.sh gives one of its own): Wine's X11
# driver needs one, and without it no window can be created. The prefix is
# one of its own, not the one of scripts/wine-run.sh: a Wine server stays
# tied to the display of its first program, and those run without any. Its
# server is stopped before and after, so that the next run finds none tied
# to a display that is gone.
#
# BITWRIGHT_WINDOW_DPI (96 unless set) is the screen's DPI in the prefix;
# each DPI has a prefix of its own, so runs at different DPIs never wait for
# each other's settings. The Windows font names the program asks for are
# replaced by a Chinese font of the system (fonts-wqy-microhei): Wine brings
# none with Chinese glyphs.
set -euo pipefail
export WINEDEBUG=-all
dpi="${BITWRIGHT_WINDOW_DPI:-96}"
case "$dpi" in
  96) suffix= ;;
  *[!0-9]*|'') echo "wine-window-run.sh: BITWRIGHT_WINDOW_DPI must be a number" >&2; exit 2 ;;
  *) suffix="-dpi$dpi" ;;
esac
: "${BITWRIGHT_WINDOW_PREFIX:=${TMPDIR:-/tmp}/bitwright-wine-window-$(id -u)$suffix}"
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
  "$wineserver" -w 2>/dev/null || true
fi
# A prefix made before these settings (prefixes are kept between runs) gets
# them once: the marker names the settings it holds.
settings="bitwright-window-settings 2 dpi=$dpi"
if [ "$(cat "$WINEPREFIX/.bitwright-settings" 2>/dev/null)" != "$settings" ]; then
  hex=$(printf '%08x' "$dpi")
  # No window manager runs on the test's display: a window Wine hands to
  # one would wait two seconds for it each time it is hidden.
  cat >"$WINEPREFIX/bitwright-settings.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Microsoft YaHei UI"="WenQuanYi Micro Hei"
"Microsoft YaHei"="WenQuanYi Micro Hei"
"SimSun"="WenQuanYi Micro Hei"
"NSimSun"="WenQuanYi Micro Hei Mono"
"SimHei"="WenQuanYi Micro Hei"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:$hex

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]
"LogPixels"=dword:$hex
REG
  if "$wine" regedit /S "Z:$(printf '%s' "$WINEPREFIX/bitwright-settings.reg" | tr / '\\')" >/dev/null 2>&1; then
    "$wineserver" -w 2>/dev/null || true
    echo "$settings" >"$WINEPREFIX/.bitwright-settings"
  fi
fi
status=0
"$wine" "$@" </dev/null || status=$?
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
exit "$status"
