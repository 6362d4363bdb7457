// Requests to the Wayland compositor that Qt does not make the right way for
// a window of fixed size. Each returns false (or an empty size), doing
// nothing, where the window is not a Wayland toplevel or the program was
// built without Wayland's client library.
#pragma once

#include <QSize>
#include <Qt>

class QWindow;

namespace qtfront {

// The window geometry the compositor sees for a window whose content is
// `size` in Qt's logical pixels: in the surface's own units (Qt's scale
// factor applied, as Qt sizes the surface) with the frame Qt draws.
QSize WaylandGeometrySize(QWindow* window, QSize size);
// The window geometry the compositor was last told, in its units.
QSize WaylandGeometryNow(QWindow* window);
// Minimum and maximum size of the window geometry, in the geometry's units.
// Like the geometry, they take effect with the surface's next commit.
bool SetWaylandSizeHints(QWindow* window, QSize minimum, QSize maximum);
// Takes back a maximise or full-screen request at once, before the
// compositor configures the window for it; `state` is the one asked for.
bool RefuseWaylandMaximise(QWindow* window, Qt::WindowState state);

}  // namespace qtfront
