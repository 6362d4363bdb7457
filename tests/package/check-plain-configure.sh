#!/bin/sh
# Configures the sources with no options at all and checks that installing
# that build would put the program, its desktop entry, its metainfo and its
# icons in place (read from the install script CMake wrote; building it all
# again here would only repeat the build the other tests use).
set -eu
source_dir="$1"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
cmake -S "$source_dir" -B "$build" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
rules="$(cat "$build"/cmake_install.cmake "$build"/packaging/cmake_install.cmake 2>/dev/null || true)"
for wanted in '/bitwright"' 'bitwright.desktop' 'io.github.bitwright.Bitwright.metainfo.xml' 'icons/hicolor'; do
  printf '%s\n' "$rules" | grep -q "$wanted" || fail "a plain configure does not install $wanted"
done
echo "1 passed, 0 failed"
