// A top-level window of fixed size as every desktop must see it: never
// offered maximise or full screen, size hints equal to the window's real
// geometry, a request to maximise answered by staying as it is, and a size
// a desktop imposes answered by asking for the window's own size again.
#pragma once

#include <QSize>

class QWidget;

namespace qtfront {

// Guards the window from now on (a child object of it does). Call it before
// the window is first shown.
void KeepFixedSize(QWidget* window);

// Gives a guarded window the fixed size `size` (without the frame). On X11
// the widget is of fixed size as Qt makes it; on Wayland the guard holds the
// size and tells the compositor, Qt's own limits left open: Qt would bound
// a maximised window to them, which the compositor does not allow.
void SetFixedWindowSize(QWidget* window, QSize size);
// The size given last, or the widget's own fixed size; invalid where the
// window has neither.
QSize FixedWindowSize(const QWidget* window);

}  // namespace qtfront
