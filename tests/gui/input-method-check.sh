#!/bin/sh
# Types with a real input method into the program's window: IBus with its
# pinyin engine, on a virtual display, with a session bus of its own. ctest
# runs it as gui.real_input_method; by hand:
#
#   tests/gui/input-method-check.sh build/tests/gui/gui_real_input_method_tests
#
# It types 20 letters and then "zhongwen" and a space into the text box and
# checks that 中文 arrives there and that the candidate window shows at the
# caret; then "ff" into the hex box with pinyin on, which must go straight in.
set -eu
test_program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# Without the packages (ibus, ibus-libpinyin, xdotool) the test is skipped.
for tool in ibus-daemon xdotool dbus-run-session xvfb-run; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped, missing: $tool" >&2; exit 77; }
done
[ -e /usr/share/ibus/component/libpinyin.xml ] || { echo "skipped, missing: ibus-libpinyin" >&2; exit 77; }
if [ "${BW_IM_INNER:-}" != 1 ]; then
  export BW_IM_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- sh "$here/input-method-check.sh" "$test_program"
fi
# Inside: IBus keeps its settings in memory, starts its candidate window
# (ibus-ui-gtk3) and serves Qt through its own bus.
export GSETTINGS_BACKEND=memory
export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus
ibus-daemon --replace --xim --daemonize
for _ in $(seq 50); do
  ibus engine >/dev/null 2>&1 && break
  sleep 0.2
done
status=0
"$test_program" || status=$?
ibus exit >/dev/null 2>&1 || true
exit $status
