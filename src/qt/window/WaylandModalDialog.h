// Tells a Wayland compositor that a toplevel is a modal dialog of its parent,
// where the compositor has a way to hear it that Qt does not use: GNOME's
// (gtk_shell1, mutter before 46), whose placement centres a modal dialog on
// its parent and places any other window as a new one (below or beside the
// last). Returns false, doing nothing, elsewhere: not a Wayland toplevel, a
// compositor without the protocol, or a build without Wayland's client
// library.
#pragma once

class QWindow;

namespace qtfront {

// Call once the toplevel exists and before it is first drawn: right after
// show().
bool TellWaylandModal(QWindow* window);

}  // namespace qtfront
