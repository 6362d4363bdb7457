#!/usr/bin/env bash
# Cross-compiles the program for 64-bit Windows into build-mingw/
# (after installing what is missing): bitwright.exe, the dialog in the
# system's own controls (src/win32; Debian has no Qt for Windows), the
# scenario driver and the tests. GoogleTest is built from Debian's sources with
# the same toolchain. Extra arguments go to CMake's configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-mingw"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
"$root/scripts/setup.sh" windows
. "$root/scripts/compiler-cache.sh"

gtest="$build/googletest-install"
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" -DINSTALL_GTEST=ON -DBUILD_GMOCK=OFF "${cache_args[@]}" >/dev/null
  cmake --build "$build/googletest" -j"$(nproc)" >/dev/null
  cmake --install "$build/googletest" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBITWRIGHT_GUI=OFF -DBITWRIGHT_BENCH=OFF -DGTest_DIR="$gtest/lib/cmake/GTest" "${cache_args[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
