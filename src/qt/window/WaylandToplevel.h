// Requests to the Wayland compositor that Qt does not make the right way for
// a window of fixed size. Each returns false, doing nothing, where the
// window is not a Wayland toplevel or the program was built without
// Wayland's client library.
#pragma once

#include <QSize>
#include <Qt>

class QWindow;

namespace qtfront {

// Minimum and maximum size both `frameSize`: the window geometry the
// compositor sees, frame drawn by Qt included.
bool SetWaylandSizeHints(QWindow* window, QSize frameSize);
// Takes back a maximise or full-screen request at once, before the
// compositor configures the window for it; `state` is the one asked for.
bool RefuseWaylandMaximise(QWindow* window, Qt::WindowState state);

}  // namespace qtfront
