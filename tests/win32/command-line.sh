#!/bin/sh
# The Windows program's command line under Wine, its answers read from a
# pipe: help, version, and arguments refused before any window opens (no
# display is given, so a case that opened the window would not end with
# the status it expects).
# command-line.sh WINE-RUN BITWRIGHT.EXE VERSION
wine_run="$1"
program="$2"
version="$3"
failures=0
locale=""
err="${TMPDIR:-/tmp}/bitwright-win-cli-err.$$"

# check NAME STATUS STDOUT-PATTERN STDERR-PATTERN ARGS...: the exit status
# and a pattern (grep -E) that each stream must match; "-" for a stream
# that must stay empty. The program writes Windows line ends.
check() {
  name="$1"; want_status="$2"; out_pattern="$3"; err_pattern="$4"; shift 4
  { env $locale timeout 120 "$wine_run" "$program" "$@" 2>"$err"; echo $? >"$err.status"; } | cat >"$err.out"
  status=$(cat "$err.status")
  out=$(tr -d '\r' <"$err.out")
  # The shell of wine-run.sh says so when the locale is not installed;
  # Wine takes its language from the name all the same.
  errors=$(tr -d '\r' <"$err" | grep -v '^bash: warning: setlocale')
  problem=""
  [ "$status" -eq "$want_status" ] || problem="status $status, expected $want_status"
  if [ "$out_pattern" = "-" ]; then
    [ -z "$out" ] || problem="$problem; unexpected output: $out"
  elif ! printf '%s\n' "$out" | grep -Eq -e "$out_pattern"; then
    problem="$problem; output does not match /$out_pattern/: $out"
  fi
  if [ "$err_pattern" = "-" ]; then
    [ -z "$errors" ] || problem="$problem; unexpected error output: $errors"
  elif ! printf '%s\n' "$errors" | grep -Eq -e "$err_pattern"; then
    problem="$problem; error output does not match /$err_pattern/: $errors"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

check "--help in English" 0 "^  --code-page <N>  Runs with ANSI code page <N>" - --lang en --help
check "--help lists --version" 0 "^  -v, --version    Displays version information[.]$" - --lang en --help
check "--help in Chinese" 0 "^用法：bitwright \[选项\]$" - --lang zh --help
check "--version" 0 "^Bitwright $version\$" - --version
check "a bad code page" 2 - "^bitwright: --code-page: unsupported code page 99999" --lang en --code-page 99999
check "a bad code page, in Chinese" 2 - "^请用“bitwright --help”查看更多信息。$" --lang zh --code-page 99999
check "an unknown option" 2 - "^bitwright: Unknown option 'frobnicate'[.]$" --lang en --frobnicate
# Without --lang, Wine's interface language follows the locale's name.
locale="LC_ALL=zh_CN.UTF-8"
check "the interface language: Chinese" 0 "^选项：$" - --help
locale="LC_ALL=en_US.UTF-8"
check "the interface language: English" 0 "^Options:$" - --help
rm -f "$err" "$err.status" "$err.out"
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
