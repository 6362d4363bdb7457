#include "win32/CaptionFit.h"

#include <algorithm>
#include <string>

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

RECT ChildRect(HWND window, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The caption's width as the control draws it (its mnemonic marks left out).
int CaptionWidth(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

}  // namespace

void WidenToCaptions(HWND window, const std::vector<HWND>& boxes, const std::vector<HWND>& others) {
    RECT client{};
    GetClientRect(window, &client);
    // The check mark and the gap after it.
    const int mark = GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) * 2;
    for (HWND box : boxes) {
        RECT r = ChildRect(window, box);
        const int need = mark + CaptionWidth(box);
        if (need <= r.right - r.left) continue;
        LONG limit = client.right;
        for (HWND other : others) {
            if (other == box) continue;
            const RECT o = ChildRect(window, other);
            if (o.left >= r.right && o.top < r.bottom && o.bottom > r.top) limit = std::min(limit, o.left - 1);
        }
        for (HWND other : boxes) {
            if (other == box) continue;
            const RECT o = ChildRect(window, other);
            if (o.left >= r.right && o.top < r.bottom && o.bottom > r.top) limit = std::min(limit, o.left - 1);
        }
        const int width = std::max<int>(r.right - r.left, std::min<int>(need, limit - r.left));
        SetWindowPos(box, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace win32
