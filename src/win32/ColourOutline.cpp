#include "win32/ColourOutline.h"

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

using Colour = std::function<uint32_t()>;

constexpr UINT_PTR kOutlineSubclass = 0x0C0L;
// Where RemoveColourOutline finds the colour to free.
constexpr wchar_t kColourProperty[] = L"BitwrightOutlineColour";

void DrawOutline(HWND box, const Colour& colourOf) {
    const uint32_t colour = colourOf();
    if (colour > 0xFFFFFF) return;
    RECT r{};
    GetWindowRect(box, &r);
    OffsetRect(&r, -r.left, -r.top);
    InflateRect(&r, -1, -1);
    if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
    HDC dc = GetWindowDC(box);
    if (!dc) return;
    HBRUSH brush = CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    // One pixel wide at any DPI.
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(box, dc);
}

LRESULT CALLBACK OutlineProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* colour = reinterpret_cast<Colour*>(data);
    switch (message) {
        case WM_NCPAINT:
        case WM_PAINT: {
            // The box paints itself first; the outline goes over its frame.
            const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
            DrawOutline(box, *colour);
            return result;
        }
        case WM_NCDESTROY: RemoveColourOutline(box); break;
        default: break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void AddColourOutline(HWND box, std::function<uint32_t()> colour) {
    auto* data = new Colour(std::move(colour));
    if (!SetPropW(box, kColourProperty, data) ||
        !SetWindowSubclass(box, OutlineProc, kOutlineSubclass, reinterpret_cast<DWORD_PTR>(data))) {
        RemovePropW(box, kColourProperty);
        delete data;
    }
}

void RemoveColourOutline(HWND box) {
    auto* data = static_cast<Colour*>(RemovePropW(box, kColourProperty));
    if (!data) return;
    RemoveWindowSubclass(box, OutlineProc, kOutlineSubclass);
    delete data;
}

}  // namespace win32
