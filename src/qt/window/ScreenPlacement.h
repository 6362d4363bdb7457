// Where a window of the program may stand on the screen.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace qtfront {

// Whether the window system lets a window place itself (X11, Windows,
// macOS); on Wayland the compositor alone places windows.
bool WindowsPlaceThemselves();

// The top-left corner for a window whose client area would be `client`
// (screen coordinates) so that the window, frame included, stays in the
// available area of its screen: moved up, or left, as far as needed and no
// further; the title bar wins where the window is larger than the screen.
// Unchanged where windows do not place themselves.
QPoint KeptOnScreen(const QWidget& window, const QRect& client);

}  // namespace qtfront
