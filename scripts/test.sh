#!/usr/bin/env bash
# Builds Bitwright and runs every test, in four stages:
#  gcc      with GCC, warnings as errors: unit tests, scenarios, the fuzz
#           corpus, packaging checks and the GUI tests (each on a virtual X
#           server of its own);
#  tsan     with GCC under ThreadSanitizer: the file-digest tests and the GUI
#           tests of a digest's progress window and of quitting during a
#           digest;
#  windows  for Windows, with mingw-w64, warnings as errors: the program
#           with its native window instead of the Qt front end, its unit
#           tests and every scenario run under Wine (the native window's on
#           a virtual X server), its zip and installer made, installed and
#           uninstalled in a Wine prefix of their own, and the code-page
#           tables checked against Wine's converter;
#  clang    with clang, warnings as errors, under AddressSanitizer and
#           UndefinedBehaviorSanitizer: the headless tests again, the front
#           end compiled (not run), and the dialog fuzzer for a minute.
# With no arguments every stage runs; "scripts/test.sh gcc windows" runs
# those stages only. Each stage's time is printed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
all_stages=(gcc tsan windows clang)
stages=("$@")
((${#stages[@]})) || stages=("${all_stages[@]}")
for s in "${stages[@]}"; do
  [[ " ${all_stages[*]} " == *" $s "* ]] || { echo "usage: $0 [${all_stages[*]// /|}]..." >&2; exit 2; }
done

stage_gcc() {
  "$root/scripts/build.sh" -DBITWRIGHT_WERROR=ON
  (cd "$root/build" && ctest --output-on-failure -j"$(nproc)")
}

# The threads of the file digests and of the progress window. Qt itself is
# not instrumented; what it synchronises is invisible to the sanitizer, so
# only our own code's threads are checked here.
stage_tsan() {
  "$root/scripts/setup.sh"
  . "$root/scripts/compiler-cache.sh"
  local targets=(file_digest_tests gui_file_digest_tests gui_quit_tests)
  cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBITWRIGHT_TSAN=ON \
    -DBITWRIGHT_WERROR=ON -DBITWRIGHT_BENCH=OFF -DBITWRIGHT_PACKAGING=OFF -DBUILD_TESTING=ON \
    "${cache_args[@]}" >/dev/null
  cmake --build "$root/build-tsan" -j"$(nproc)" --target "${targets[@]}"
  (
    cd "$root/build-tsan"
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/gui/tsan.supp"
    # The widgets draw without OpenGL; Mesa's GLX, loaded only to be asked,
    # is one more uninstrumented library.
    export QT_XCB_GL_INTEGRATION=none
    # 8 GiB read under the sanitizer would take long and check no thread
    # more than the smaller files do.
    ctest --output-on-failure -j"$(nproc)" -R '^(FileDigest|LargeFile|BufferRing|CrcCombine|gui[.](file_digests|quit_))' \
      -E 'BeyondFourGibibytes'
  )
}

stage_windows() {
  "$root/scripts/build-windows.sh" -DBITWRIGHT_WERROR=ON
  (
    # A Wine prefix of this run's own, started once (quietly, with no
    # display) and shared by the tests; gone at the end.
    WINEPREFIX="$(mktemp -d)"
    export WINEPREFIX
    trap '"$root/scripts/wine-run.sh" --stop 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
    "$root/scripts/wine-run.sh" cmd /c exit
    cd "$root/build-mingw"
    ctest --output-on-failure -j"$(nproc)"
    "$root/tools/codepages/generate.sh" --check
  )
}

# The window and the package were tested with GCC; here the front end is
# only compiled, so that clang sees its code too, and its test programs are
# not built at all.
stage_clang() {
  "$root/scripts/setup.sh"
  . "$root/scripts/compiler-cache.sh"
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBITWRIGHT_SANITIZE=ON -DBITWRIGHT_FUZZ=ON -DBITWRIGHT_WERROR=ON -DBITWRIGHT_BENCH=OFF \
    -DBITWRIGHT_PACKAGING=OFF -DBITWRIGHT_GUI_TESTS=OFF -DBUILD_TESTING=ON "${cache_args[@]}" >/dev/null
  cmake --build "$root/build-clang" -j"$(nproc)"
  (cd "$root/build-clang" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j"$(nproc)")
}

# Not inside an "if": there errexit would stop nothing in the stage.
times=()
current=""
report() {
  [ -z "$current" ] || times+=("$current: failed after $((SECONDS - start)) s")
  ((${#times[@]})) || return 0
  echo "Stage times:"
  printf '  %s\n' "${times[@]}"
}
trap report EXIT
for current in "${stages[@]}"; do
  start=$SECONDS
  echo "=== stage $current"
  "stage_$current"
  times+=("$current: $((SECONDS - start)) s")
done
current=""
