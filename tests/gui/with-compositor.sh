#!/bin/sh
# Runs a command as a Wayland client of a desktop's own compositor, nested in
# a virtual X server of its own (with-display.sh) on a session bus of its
# own, so that nothing reaches the person's desktop:
#   with-compositor.sh mutter|kwin|sway COMMAND [ARGS...]
# mutter (GNOME) and KWin (KDE) draw into a window of that X server; sway
# too, through wlroots' X11 backend. ImageMagick's import takes pictures of
# them there. The command learns the compositor from BW_COMPOSITOR, finds its
# own protocol log (WAYLAND_DEBUG=client) in BW_WAYLAND_LOG and, on sway,
# sway's IPC socket in SWAYSOCK. Afterwards every size hint the clients sent
# must match their window geometry. Exit status 77: the compositor is not
# installed. BW_KEEP_PROTOCOL_LOG=FILE keeps the protocol log in FILE.
set -u
compositor="${1:-}"
case "$compositor" in
  mutter | kwin | sway) shift ;;
  *) echo "usage: with-compositor.sh mutter|kwin|sway COMMAND [ARGS...]" >&2; exit 2 ;;
esac
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${BW_COMPOSITOR_INSIDE:-}" ]; then
  case "$compositor" in
    mutter) binary=mutter ;;
    kwin) binary=kwin_wayland ;;
    sway) binary=sway ;;
  esac
  command -v "$binary" >/dev/null 2>&1 || { echo "with-compositor.sh: $binary is not installed" >&2; exit 77; }
  for tool in Xvfb import dbus-run-session; do
    command -v "$tool" >/dev/null 2>&1 || { echo "with-compositor.sh: $tool is needed" >&2; exit 1; }
  done
  BW_COMPOSITOR_INSIDE=1 exec sh "$here/with-display.sh" --screen 1280x800 \
    dbus-run-session -- sh "$here/with-compositor.sh" "$compositor" "$@"
fi

work=$(mktemp -d)
chmod 711 "$work"
compositor_pid=""
stop() {
  [ -z "$compositor_pid" ] || { kill "$compositor_pid" 2>/dev/null; wait "$compositor_pid" 2>/dev/null; }
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# The compositor's runtime folder (its sockets) and the client's own.
runtime="$work/compositor"
mkdir -m 700 "$runtime" "$work/client" "$work/home"
socket=bw-wayland
log="$work/compositor.log"

case "$compositor" in
  mutter)
    # GNOME's own settings in memory: none of the person's, none kept.
    GSETTINGS_BACKEND=memory MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x800 \
      HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_RUNTIME_DIR="$runtime" \
      mutter --nested --wayland --no-x11 --wayland-display="$socket" >"$log" 2>&1 &
    compositor_pid=$!
    ;;
  kwin)
    # kwin_wayland carries a file capability (to raise its own limits) that
    # a container's bounding set may lack, and then cannot start at all; a
    # plain copy has none and needs none for a nested session.
    cp /usr/bin/kwin_wayland "$work/kwin_wayland" 2>/dev/null || cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # Its scripts' print() goes to its log, where the test reads it.
    BW_COMPOSITOR_LOG="$log"
    export BW_COMPOSITOR_LOG
    QT_LOGGING_RULES="kwin_scripting.debug=true" KWIN_COMPOSE=Q HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_RUNTIME_DIR="$runtime" \
      "$work/kwin_wayland" --x11-display "$DISPLAY" --socket "$socket" --width 1280 --height 800 \
      --no-lockscreen --no-global-shortcuts --no-kactivities >"$log" 2>&1 &
    compositor_pid=$!
    ;;
  sway)
    # sway refuses to run as root: as root, it runs as the unprivileged
    # user nobody, in a runtime folder of that user's.
    cat >"$work/sway.conf" <<'CONF'
xwayland disable
output * bg #204060 solid_color
output * mode 1280x800
CONF
    chmod 644 "$work/sway.conf"
    as_user=""
    if [ "$(id -u)" -eq 0 ]; then
      chown nobody "$runtime" "$work/home"
      as_user="setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) --clear-groups --"
      command -v setpriv >/dev/null 2>&1 || { echo "with-compositor.sh: setpriv is needed to run sway" >&2; exit 1; }
    fi
    SWAYSOCK="$runtime/sway.sock"
    export SWAYSOCK
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 HOME="$work/home" XDG_RUNTIME_DIR="$runtime" \
      $as_user sway -c "$work/sway.conf" >"$log" 2>&1 &
    compositor_pid=$!
    ;;
esac

# sway names its socket itself.
for _ in $(seq 300); do
  [ "$compositor" = sway ] && socket=$(cd "$runtime" 2>/dev/null && ls wayland-* 2>/dev/null | grep -v lock | head -n1)
  [ -n "$socket" ] && [ -S "$runtime/$socket" ] && break
  kill -0 "$compositor_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$socket" ] || [ ! -S "$runtime/$socket" ]; then
  echo "with-compositor.sh: $compositor did not start" >&2
  cat "$log" >&2
  exit 1
fi
# Their means of control come a little after the socket.
for _ in $(seq 100); do
  case "$compositor" in
    sway) swaymsg -t get_version >/dev/null 2>&1 && break ;;
    kwin) dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.kde.KWin 2>/dev/null | grep -q 'boolean true' && break ;;
    *) break ;;
  esac
  sleep 0.1
done

# The client's side of the protocol goes to a file the client may read too.
XDG_RUNTIME_DIR="$work/client" WAYLAND_DISPLAY="$runtime/$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  BW_COMPOSITOR="$compositor" BW_WAYLAND_LOG="$work/client.log" "$@" 2>"$work/client.log"
status=$?
[ -z "${BW_KEEP_PROTOCOL_LOG:-}" ] || cp "$work/client.log" "$BW_KEEP_PROTOCOL_LOG"
grep -v '^\[' "$work/client.log" >&2
if ! kill -0 "$compositor_pid" 2>/dev/null; then
  echo "with-compositor.sh: $compositor ended during the test" >&2
  cat "$log" >&2
  status=1
fi
awk -f "$here/size-hints.awk" "$work/client.log" ||
  { echo "with-compositor.sh: size hints differ from the window geometry" >&2; status=1; }
exit $status
