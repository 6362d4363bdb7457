#!/usr/bin/env bash
# Builds Bitwright and runs every test:
#  1. with GCC, warnings as errors: unit tests, scenarios, the fuzz corpus,
#     packaging checks and the GUI tests (under a virtual X server when there
#     is no display);
#  2. with GCC under ThreadSanitizer: the file-digest tests and the GUI tests
#     of a digest's progress window and of quitting during a digest;
#  3. for Windows, with mingw-w64, warnings as errors: the core without the
#     Qt front end, its unit tests and every scenario run under Wine, and
#     the code-page tables measured again from Wine's converter;
#  4. with clang, warnings as errors, under AddressSanitizer and
#     UndefinedBehaviorSanitizer: everything built again, the headless tests
#     run again, and the dialog fuzzer for a minute.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" -DBITWRIGHT_WERROR=ON

(
  cd "$root/build"
  # -noreset: a server that resets when its last client leaves refuses the
  # next test's connection for a moment.
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$(nproc)"
  else
    ctest --output-on-failure -j"$(nproc)"
  fi
)

# The threads of the file digests and of the progress window. Qt itself is
# not instrumented; what it synchronises is invisible to the sanitizer, so
# only our own code's threads are checked here.
tsan_targets=(file_digest_tests gui_file_digest_tests gui_quit_tests)
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBITWRIGHT_TSAN=ON \
  -DBITWRIGHT_WERROR=ON -DBITWRIGHT_BENCH=OFF -DBITWRIGHT_PACKAGING=OFF -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build-tsan" -j"$(nproc)" --target "${tsan_targets[@]}"
# 8 GiB read under the sanitizer would take long and check no thread more
# than the smaller files do.
tsan_tests=(-R '^(FileDigest|LargeFile|BufferRing|CrcCombine|gui[.](file_digests|quit_))' -E 'BeyondFourGibibytes')
(
  cd "$root/build-tsan"
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/gui/tsan.supp"
  # The widgets draw without OpenGL; Mesa's GLX, loaded only to be asked,
  # is one more uninstrumented library.
  export QT_XCB_GL_INTEGRATION=none
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$(nproc)" "${tsan_tests[@]}"
  else
    ctest --output-on-failure -j"$(nproc)" "${tsan_tests[@]}"
  fi
)

"$root/scripts/build-windows.sh" -DBITWRIGHT_WERROR=ON
(
  # A Wine prefix of this run's own, started once (quietly, with no display)
  # and shared by the tests; gone at the end.
  WINEPREFIX="$(mktemp -d)"
  export WINEPREFIX
  trap '"$root/scripts/wine-run.sh" --stop 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
  "$root/scripts/wine-run.sh" cmd /c exit
  cd "$root/build-mingw"
  ctest --output-on-failure -j"$(nproc)"
  "$root/tools/codepages/generate.sh" --check
)

CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBITWRIGHT_SANITIZE=ON -DBITWRIGHT_FUZZ=ON -DBITWRIGHT_WERROR=ON -DBITWRIGHT_BENCH=OFF \
  -DBITWRIGHT_PACKAGING=OFF -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build-clang" -j"$(nproc)"
# The window and the package were tested above; here the front end is only
# compiled, so that clang sees its code too.
(cd "$root/build-clang" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j"$(nproc)" -E '^(gui|package|cli)[.]')
