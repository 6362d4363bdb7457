#!/usr/bin/env bash
# Builds Bitwright and runs every test: unit tests, scenarios and the GUI
# tests (under a virtual X server when there is no display), then the
# headless tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"

cmake -S "$root" -B "$root/build-sanitize" -DBITWRIGHT_SANITIZE=ON -DBITWRIGHT_GUI=OFF -DBITWRIGHT_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build-sanitize" -j"$(nproc)"
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j"$(nproc)")

cd "$root/build"
# -noreset: a server that resets when its last client leaves refuses the
# next test's connection for a moment.
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$(nproc)"
else
  ctest --output-on-failure -j"$(nproc)"
fi
