#!/bin/sh
# Installs the build into a fresh prefix and checks what landed there.
set -eu
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
for f in bin/bitwright share/applications/bitwright.desktop \
         share/metainfo/io.github.bitwright.Bitwright.metainfo.xml \
         share/icons/hicolor/scalable/apps/bitwright.svg; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/bitwright.png"
  [ -s "$icon" ] || fail "missing ${size}x${size} icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "${size}x${size} icon is $(file -b "$icon")"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/bitwright.svg" || fail "scalable icon is no SVG"

desktop-file-validate "$prefix/share/applications/bitwright.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.bitwright.Bitwright.metainfo.xml"
# The entry starts the installed program by name.
grep -qx 'Exec=bitwright' "$prefix/share/applications/bitwright.desktop" || fail "Exec line"
grep -q 'Categories=Utility;Development;' "$prefix/share/applications/bitwright.desktop" || fail "categories"
grep -q '<release version="1.8.3.1"' "$prefix/share/metainfo/io.github.bitwright.Bitwright.metainfo.xml" ||
  fail "release entry"
echo "1 passed, 0 failed"
