#!/usr/bin/env bash
# Cross-compiles the program for 64-bit Windows into build-mingw/
# (after installing what is missing): bitwright.exe, the dialog in the
# system's own controls (src/win32; Debian has no Qt for Windows), the
# scenario driver, the tests and the benchmarks; then its two packages,
# Bitwright-VERSION-win64.zip (the program and its licence) and the
# installer Bitwright-VERSION-win64-setup.exe. GoogleTest is built from Debian's sources with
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
# Stripping stamps the program with a time: the last commit's, so that the
# same sources give the same packages.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
(cd "$build" && cpack >/dev/null) || { echo "cpack failed; run (cd build-mingw && cpack) to see why" >&2; exit 1; }
echo "Packages: $(cd "$build" && ls Bitwright-*-win64.zip Bitwright-*-win64-setup.exe | tr '\n' ' ')"
