#!/bin/sh
# The command line of the program: help, version, and code pages accepted or
# refused. Run without a display, so any case that tried to open the window
# would end with "no display" (status 1) instead of the status it expects.
program="$1"
version="$2"
failures=0

# check NAME STATUS STDOUT-PATTERN STDERR-PATTERN ARGS...: the exit status
# and a pattern (grep -E) that each stream must match; "-" for a stream that
# must stay empty.
check() {
  name="$1"; want_status="$2"; out_pattern="$3"; err_pattern="$4"; shift 4
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE LC_ALL=C XDG_RUNTIME_DIR="${TMPDIR:-/tmp}" \
        timeout 60 "$program" $lang "$@" 2>/tmp/bitwright-cli-err.$$)
  status=$?
  err=$(grep -v '^QStandardPaths:' /tmp/bitwright-cli-err.$$)
  rm -f /tmp/bitwright-cli-err.$$
  problem=""
  [ "$status" -eq "$want_status" ] || problem="status $status, expected $want_status"
  if [ "$out_pattern" = "-" ]; then
    [ -z "$out" ] || problem="$problem; unexpected output: $out"
  elif ! printf '%s\n' "$out" | grep -Eq -e "$out_pattern"; then
    problem="$problem; output does not match /$out_pattern/: $out"
  fi
  if [ "$err_pattern" = "-" ]; then
    [ -z "$err" ] || problem="$problem; unexpected error output: $err"
  elif ! printf '%s\n' "$err" | grep -Eq -e "$err_pattern"; then
    problem="$problem; error output does not match /$err_pattern/: $err"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# The messages are checked in English; the Chinese ones at the end.
lang="--lang en"
no_display='No display'
check "--help lists the options" 0 '--code-page <N>.*' - --help
check "-h is --help" 0 '^Usage: .*bitwright' - -h
check "--version" 0 "^Bitwright $version\$" - --version
check "-v is --version" 0 "^Bitwright $version\$" - -v
for page in 874 932 936 949 950 1250 1251 1252 1253 1254 1255 1256 1257 1258 437 65001; do
  check "code page $page is accepted" 1 - "$no_display" --code-page "$page"
done
check "--code-page=N form" 1 - "$no_display" --code-page=936
for page in 0 3 1200 37 99999 4294967296; do
  check "code page $page is refused" 2 - "unsupported code page $page" --code-page "$page"
done
for word in abc 93x -936 ""; do
  check "\"$word\" is refused" 2 - "\"$word\" is not a code page number" --code-page "$word"
done
check "a missing number is refused" 2 - "Missing value" --code-page
check "an unknown option is refused" 2 - "Unknown option 'frobnicate'.*|Try '.*--help'" --frobnicate
check "an extra argument is refused" 2 - 'Unexpected argument "extra"[.]' extra

check "--lang takes only zh or en" 2 - '"fr" is neither zh nor en' --lang fr

# Without --lang the language of the C locale's interface is Chinese.
lang=""
check "--help in Chinese by default" 0 '^用法：.*bitwright' - --help
check "--lang zh" 0 '窗口的语言' - --lang zh --help
check "--lang en gives English help" 0 "The window's language" - --lang=en --help
check "--lang EN" 0 "The window's language" - --lang EN --help
check "--lang en_US" 0 "The window's language" - --lang en_US --help
check "--lang zh-CN" 0 '窗口的语言' - --lang zh-CN --help
check "--lang zh_TW.UTF-8" 0 '窗口的语言' - --lang zh_TW.UTF-8 --help
check "a bad code page in Chinese" 2 - '转换器不认识代码页 99999' --code-page 99999
check "no display, in Chinese" 1 - '没有可以显示窗口的显示器' --code-page 936

# A display that is named but cannot be opened is no display either, not an
# abort, and --help still answers: an X display nobody serves, and a Wayland
# socket that is not there, with the platform chosen or not. The program runs
# through env, which sets the display's variables after check has cleared them.
nobody=":$(( ($$ % 5000) + 2000 ))"
while [ -e "/tmp/.X11-unix/X${nobody#:}" ]; do nobody=":$(( ${nobody#:} + 1 ))"; done
bitwright="$program"
program="$(command -v env)"
lang=""
for l in en zh; do
  if [ "$l" = en ]; then says='^bitwright: No display .*\(cannot connect to'; else says='^bitwright: 没有可以显示窗口的显示器（连不上'; fi
  check "DISPLAY naming no server ($l)" 1 - "$says DISPLAY=$nobody" DISPLAY="$nobody" "$bitwright" --lang $l
  check "--help with DISPLAY naming no server ($l)" 0 'bitwright' - DISPLAY="$nobody" "$bitwright" --lang $l --help
  check "a missing Wayland socket ($l)" 1 - "$says WAYLAND_DISPLAY=bitwright-none" \
    WAYLAND_DISPLAY=bitwright-none "$bitwright" --lang $l
  check "a missing Wayland socket, Wayland chosen ($l)" 1 - "$says WAYLAND_DISPLAY=bitwright-none" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=bitwright-none "$bitwright" --lang $l
  check "Wayland on the command line, no socket ($l)" 1 - "$says WAYLAND_DISPLAY=bitwright-none" \
    WAYLAND_DISPLAY=bitwright-none "$bitwright" --lang $l -platform wayland
done
program="$bitwright"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
