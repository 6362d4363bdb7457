// The one-pixel outline in a coloured box's own colour, one pixel in from
// its edge (over the inner line of its sunken frame), as the Qt front end
// draws it: the box's colour reaches its frame.
#pragma once

#include <cstdint>

#include "win32/Handles.h"

namespace win32 {

// Draws it over `box`'s frame, once the box has painted itself. `colour` is
// the box's colour as 0xRRGGBB, or a value above 0xFFFFFF for a box with
// the system's own look (no outline).
void DrawColourOutline(HWND box, uint32_t colour);

}  // namespace win32
