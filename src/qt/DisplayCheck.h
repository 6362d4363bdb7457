// Whether windows can be shown at all, asked before the application object
// exists: on a desktop without a display, creating it would abort the
// program instead of letting it answer on the terminal.
#pragma once

namespace qtfront {

// True when a platform is chosen explicitly (QT_QPA_PLATFORM or -platform
// on the command line) or, where X11 or Wayland draw the windows, when
// DISPLAY or WAYLAND_DISPLAY names a display. Other desktops always have one.
bool DisplayAvailable(int argc, char** argv);

}  // namespace qtfront
