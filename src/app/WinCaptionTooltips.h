// The main window's short English captions with their words in full as
// tooltips, as the Qt window has them.
#pragma once

#include "win32/Handles.h"

namespace win32 {
class NativeWindow;
}

namespace winapp {

// In an English window, a tooltip for each control whose caption is too
// short to say it whole; the tooltip window (which ends with the window),
// or null where no control needs one.
HWND AttachCaptionTooltips(win32::NativeWindow& window);

}  // namespace winapp
