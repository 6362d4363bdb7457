#!/bin/sh
# Types with a real input method into the program's window: IBus (the
# default) or fcitx5, each with pinyin, on a virtual display with a session
# bus of its own. ctest runs it with IBus as gui.real_input_method; by hand:
#
#   tests/gui/input-method-check.sh build/tests/gui/gui_real_input_method_tests [ibus|fcitx5]
#
# It types 20 letters and then "zhongwen" and a space into the text box and
# checks that 中文 arrives there and that the candidate window shows at the
# caret; then "ff" into the hex box with pinyin on, which must go straight in.
# IBus needs the packages ibus, ibus-libpinyin and xdotool; fcitx5 needs
# fcitx5, fcitx5-chinese-addons, fcitx5-frontend-qt6 and xdotool. Without
# them the check is skipped (exit 77).
set -eu
test_program=$(realpath "$1")
im=${2:-ibus}
here=$(cd "$(dirname "$0")" && pwd)
case $im in
  ibus) needs="ibus-daemon ibus"; engine=/usr/share/ibus/component/libpinyin.xml ;;
  fcitx5) needs="fcitx5 fcitx5-remote"; engine=/usr/share/fcitx5/inputmethod/pinyin.conf ;;
  *) echo "unknown input method: $im" >&2; exit 2 ;;
esac
for tool in $needs xdotool dbus-run-session Xvfb; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped, missing: $tool" >&2; exit 77; }
done
[ -e "$engine" ] || { echo "skipped, missing: $engine" >&2; exit 77; }

if [ "${BW_IM_INNER:-}" != 1 ]; then
  export BW_IM_INNER=1
  exec sh "$here/with-display.sh" dbus-run-session -- sh "$here/input-method-check.sh" "$test_program" "$im"
fi

# Inside: the input method's settings in a home of its own.
export HOME="$(mktemp -d)"
# The input method may still be writing its cache as it ends.
trap 'rm -rf "$HOME" 2>/dev/null || { sleep 1; rm -rf "$HOME" 2>/dev/null; } || true' EXIT
status=0
if [ "$im" = ibus ]; then
  # Settings in memory; the candidate window is ibus-ui-gtk3.
  export GSETTINGS_BACKEND=memory QT_IM_MODULE=ibus XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus
  ibus-daemon --replace --xim --daemonize
  for _ in $(seq 50); do
    ibus engine >/dev/null 2>&1 && break
    sleep 0.2
  done
  "$test_program" || status=$?
  ibus exit >/dev/null 2>&1 || true
else
  # A keyboard and pinyin, one input state for the whole program.
  mkdir -p "$HOME/.config/fcitx5"
  printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=us' 'DefaultIM=pinyin' '' \
    '[Groups/0/Items/0]' 'Name=keyboard-us' 'Layout=' '' '[Groups/0/Items/1]' 'Name=pinyin' 'Layout=' '' \
    '[GroupOrder]' '0=Default' >"$HOME/.config/fcitx5/profile"
  printf '%s\n' '[Behavior]' 'ShareInputState=All' >"$HOME/.config/fcitx5/config"
  export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx
  fcitx5 -d --disable=wayland,kimpanel,notificationitem >/dev/null 2>&1
  # Waits for its name on the bus without asking for it: a call to the name
  # would start a second fcitx5 through the bus's service activation.
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.2
  done
  "$test_program" || status=$?
  fcitx5-remote -e >/dev/null 2>&1 || true
fi
exit $status
