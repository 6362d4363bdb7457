// Another program's windows on the X display, seen as the desktop sees them.
#pragma once

#include <QString>
#include <cstdint>

namespace x11 {

// The top-level window of process `pid` with this title (_NET_WM_NAME) that
// is mapped; 0 when there is none.
uint32_t FindWindow(const QString& title, qint64 pid);
// Asks a window to close as the window manager's close box does
// (WM_DELETE_WINDOW); false when the display could not be reached.
bool RequestClose(uint32_t window);

}  // namespace x11
