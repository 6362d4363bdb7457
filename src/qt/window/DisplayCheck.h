// Whether windows can be shown at all, asked before the application object
// exists: on a desktop without a display, or with one that cannot be opened,
// creating it would abort the program instead of letting it answer on the
// terminal.
#pragma once

#include <QString>

namespace qtfront {

// Where X11 or Wayland draw the windows: true when the display that Qt is
// to use can be opened: one of the platforms chosen explicitly
// (QT_QPA_PLATFORM or -platform on the command line), else the display that
// DISPLAY or WAYLAND_DISPLAY names. A platform of neither kind (offscreen,
// ...) counts as available; other desktops always have a display.
// When false and a display was named, `unreachable` (if given) tells which,
// e.g. "DISPLAY=:99"; it is left empty when none was.
bool DisplayAvailable(int argc, char** argv, QString* unreachable = nullptr);

}  // namespace qtfront
