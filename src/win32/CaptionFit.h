// Check boxes and radio buttons whose caption is wider than the template
// gave them (English words where two Chinese characters stood) widen up to
// the next control to their right, or the window's edge, as the Qt window's
// do.
#pragma once

#include <vector>

#include "win32/Handles.h"

namespace win32 {

// `boxes` are the check boxes and radio buttons, `others` every other
// control that is not a group box; all children of `window` with their
// captions and fonts set.
void WidenToCaptions(HWND window, const std::vector<HWND>& boxes, const std::vector<HWND>& others);

// A push button or a label whose caption does not fit its control gets a
// smaller font, down to a size still read (as the Qt window shrinks a
// label's). The fonts made, which the caller deletes once the controls are
// gone.
std::vector<HFONT> ShrinkToCaptions(const std::vector<HWND>& buttons, const std::vector<HWND>& labels);

}  // namespace win32
