/*
 * Frames a box one pixel inside its window rectangle in a 0xRRGGBB colour, painting through the
 * window DC so the line lands on the frame.
 */
#include "win32/ColourOutline.h"

#include "win32/SystemHeaders.h"

namespace win32 {

void DrawColourOutline(HWND box, uint32_t colour) {
    if (colour > 0xFFFFFF) return;
    RECT r{};
    GetWindowRect(box, &r);
    OffsetRect(&r, -r.left, -r.top);
    InflateRect(&r, -1, -1);
    // The box is too small for a frame after the inset.
    if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
    HDC dc = GetWindowDC(box);
    if (!dc) return;
    HBRUSH brush = CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    // One pixel wide at any DPI.
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(box, dc);
}

}  // namespace win32
