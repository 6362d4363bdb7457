#!/usr/bin/env bash
# Draws the pictures the Windows build embeds (its build has no Qt to draw
# them) into src/win32/resources/art/, with the Qt window's own drawing code:
# builds bitwright-winart in build/ (configuring it if needed) and runs it.
# Run it after changing the pictures' drawing code or the fonts it draws
# with; the test art.windows_pictures fails until then.
#
#   generate.sh            write the files
#   generate.sh --check    compare instead of writing
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BITWRIGHT_BUILD:-$root/build}"
mode=write
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target bitwright-winart -j"$(nproc)" >/dev/null
"$build/tools/winart/bitwright-winart" "$mode" "$root/src/win32/resources/art"
[ "$mode" = check ] || echo "wrote the Windows pictures into src/win32/resources/art"
