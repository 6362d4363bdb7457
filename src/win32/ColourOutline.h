// The one-pixel outline in a coloured box's own colour, one pixel in from
// its edge (over the inner line of its sunken frame), as the Qt front end
// draws it: the box's colour reaches its frame.
#pragma once

#include <cstdint>
#include <functional>

#include "win32/Handles.h"

namespace win32 {

// `colour` gives the box's colour as 0xRRGGBB, or a value above 0xFFFFFF
// for a box with the system's own look (no outline).
void AddColourOutline(HWND box, std::function<uint32_t()> colour);
void RemoveColourOutline(HWND box);

}  // namespace win32
