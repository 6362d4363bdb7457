#!/bin/sh
# Runs a command as a screen reader would find the program: on a private
# session bus of its own with the accessibility bus started on it, Qt's AT-SPI
# bridge on, and on a display.
if [ -z "$BW_ATSPI_SESSION" ]; then
  if ! command -v dbus-run-session >/dev/null 2>&1; then
    echo "no dbus-run-session to start a session bus" >&2
    exit 1
  fi
  # The accessibility bus puts its socket in the runtime folder (else in
  # ~/.cache/at-spi): one of this run's own, or two runs at once would take
  # each other's.
  runtime="$(mktemp -d)"
  trap 'rm -rf "$runtime"' EXIT
  XDG_RUNTIME_DIR="$runtime" BW_ATSPI_SESSION=1 dbus-run-session -- sh "$0" "$@"
  exit $?
fi
# Qt looks for the accessibility bus once, at start: it must be there.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON
exec sh "$(dirname "$0")/with-display.sh" "$@"
