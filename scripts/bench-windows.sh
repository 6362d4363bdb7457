#!/usr/bin/env bash
# The Windows program's benchmarks under Wine, each on a virtual X display
# of its own, and their figures: the start-up to the first frame against a
# bare Win32 dialog of the same controls (alternating runs, medians and
# their ratio), and one keystroke in the text box holding 100,000
# characters, to the code-unit boxes written. Builds build-mingw first when
# it has no benchmarks. The Wine prefix is one of its own, kept between
# runs (BITWRIGHT_WINDOW_PREFIX names another).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-mingw"
if [ ! -f "$build/startup-bench.exe" ] || [ ! -f "$build/keystroke-bench.exe" ]; then
  "$root/scripts/build-windows.sh"
fi
export BITWRIGHT_WINDOW_PREFIX="${BITWRIGHT_WINDOW_PREFIX:-${TMPDIR:-/tmp}/bitwright-wine-bench-$(id -u)}"
run() {
  sh "$root/tests/gui/with-display.sh" --screen 1366x768 bash "$root/tests/win32/wine-window-run.sh" "$@"
}
echo "== start-up under Wine (target: ratio at most 1.2)"
run "$build/startup-bench.exe"
echo "== keystroke under Wine (target: at most 16 ms)"
# Under Wine the time grows faster than the text: the shorter texts show how.
run "$build/keystroke-bench.exe" 1000 2000 4000 100000
