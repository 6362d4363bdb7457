#!/usr/bin/env bash
# Makes the README's picture of the expanded main window from the real window,
# on a virtual X server when there is no display:
#
#   scripts/screenshot.sh [OUTPUT.png] [--scale N] [other bitwright-screenshot options]
#
# OUTPUT defaults to docs/screenshot.png. --scale 2 draws it at a device pixel
# ratio of 2. The other options (--window about|ascii, --background N,
# --code-page N, --text TEXT, --hex VALUE) go to bitwright-screenshot; the
# background is the first picture unless one is given, so that the picture
# comes out alike each time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
output="$root/docs/screenshot.png"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  output="$(realpath -m "$1")"
  shift
fi
scale=1
args=()
background=0
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) scale="$2"; shift 2 ;;
    --background) background="$2"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target bitwright-screenshot >/dev/null
mkdir -p "$(dirname "$output")"

run=("$root/build/bitwright-screenshot" --background "$background" --output "$output" "${args[@]}")
if [ -n "${DISPLAY:-}" ]; then
  QT_SCALE_FACTOR="$scale" "${run[@]}"
else
  QT_SCALE_FACTOR="$scale" xvfb-run -a -s "-screen 0 2600x2000x24 -noreset" "${run[@]}"
fi
