/*
 * Makes captions fit their controls by measuring text in each control's own device context. Check
 * boxes and radio buttons grow wider, up to the nearest control on their right that overlaps them
 * vertically or up to the window's right edge, and they never shrink. Push buttons and labels that
 * still don't fit get their font stepped down by tenths. The fonts made are handed to the caller,
 * who deletes them.
 */
#include "win32/CaptionFit.h"

#include <algorithm>
#include <string>

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

constexpr LONG kSmallest = 8;

RECT ChildRect(HWND window, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    // Maps the two corners of the screen rectangle into the window's client coordinates.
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
        // An ampersand before another character is dropped, so "&Save" measures "Save" and "&&"
        // measures one ampersand; a final ampersand counts.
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

// Whether the caption fits the control in its font: on one line in a
// button, wrapped at spaces in a label.
bool Fits(HWND control, HFONT font, bool button) {
    RECT r{};
    GetClientRect(control, &r);
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    // A button leaves 2 * SM_CXEDGE + 2 pixels for its edges. DT_CALCRECT then returns the
    // one-line width for a button, or the wrapped height for a label.
    RECT need{0, 0, r.right - (button ? 2 * GetSystemMetrics(SM_CXEDGE) + 2 : 0), 0};
    DrawTextW(dc, text.c_str(), length, &need, DT_CALCRECT | (button ? DT_SINGLELINE : DT_WORDBREAK));
    const int room = r.right - (button ? 2 * GetSystemMetrics(SM_CXEDGE) + 2 : 0);
    // A word wider than the label is cut, whatever the height.
    bool wordsFit = true;
    for (std::size_t from = 0; from < static_cast<std::size_t>(length);) {
        std::size_t end = text.find(L' ', from);
        if (end == std::wstring::npos || end > static_cast<std::size_t>(length)) end = static_cast<std::size_t>(length);
        SIZE word{};
        GetTextExtentPoint32W(dc, text.c_str() + from, static_cast<int>(end - from), &word);
        wordsFit = wordsFit && word.cx <= room;
        // Steps past the space; doubled spaces give empty words, which always fit.
        from = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return wordsFit && need.right <= room && need.bottom <= r.bottom;
}

}  // namespace

std::vector<HFONT> ShrinkToCaptions(const std::vector<HWND>& buttons, const std::vector<HWND>& labels) {
    std::vector<HFONT> made;
    for (const bool button : {true, false}) {
        for (HWND control : button ? buttons : labels) {
            HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
            LOGFONTW look{};
            // Skipped when the control has no font set, already fits, or its font can't be read.
            if (!font || Fits(control, font, button) || !GetObjectW(font, sizeof look, &look)) continue;
            // Character heights are negative in a LOGFONT; a tenth smaller
            // each step, no smaller than 8 pixels (6 points at 96 dpi).
            const LONG sign = look.lfHeight < 0 ? -1 : 1;
            HFONT smaller = nullptr;
            for (LONG height = look.lfHeight * sign; height > kSmallest;) {
                // Each step takes off a tenth but at least one pixel: 20 goes to 18, then 17, 16,
                // and on down to 8.
                height = std::max<LONG>(kSmallest, height - std::max<LONG>(1, height / 10));
                look.lfHeight = height * sign;
                // The last failing try is deleted. A font that reaches 8 pixels without fitting is
                // still applied, and a control already at 8 pixels or less keeps its font.
                if (smaller) DeleteObject(smaller);
                smaller = CreateFontIndirectW(&look);
                if (!smaller || Fits(control, smaller, button)) break;
            }
            if (!smaller) continue;
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(smaller), FALSE);
            made.push_back(smaller);
        }
    }
    return made;
}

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
            // Controls starting at or right of the box's right edge and overlapping its rows cap
            // the width one pixel short of them: a box from 10 to 60 that needs 90, with a
            // neighbour at 80, gets width 69.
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
