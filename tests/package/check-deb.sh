#!/bin/sh
# Builds the Debian package and checks its files and its dependencies.
set -eu
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb="$(ls "$out"/bitwright_*.deb)"

fail() { echo "FAIL: $*"; exit 1; }
files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/bitwright ./usr/share/applications/bitwright.desktop \
         ./usr/share/metainfo/io.github.bitwright.Bitwright.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/bitwright.svg \
         ./usr/share/icons/hicolor/48x48/apps/bitwright.png; do
  echo "$files" | grep -qx "$f" || fail "the package lacks $f"
done
# Nothing of the build or the tests goes into it.
if echo "$files" | grep -Eq 'drive|bench|test|\.a$|include/'; then fail "stray files: $files"; fi

depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libicu libstdc++6 libc6; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "1.8.3.1" ] || fail "version $(dpkg-deb -f "$deb" Version)"
echo "1 passed, 0 failed"
