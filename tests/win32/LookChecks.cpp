/*
 * Checks how a window lays out the texts of its visible child controls, and keeps a picture of the
 * window as the screen shows it. LayoutFaults walks the direct children and builds a TextCheck for
 * each control that has text. That TextCheck selects the control's own font into a device context
 * for as long as it lives, and Check returns where the text lands in the control's client
 * coordinates. LayoutFaults maps those rectangles into the window and tests each pair for overlap.
 * KeepPicture raises the window, repaints and grabs it until two grabs agree, then writes a PNG at
 * the path LookFile builds from environment variables.
 */
#include "LookChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PngFile.h"
#include "win32/SystemHeaders.h"

namespace looktest {

unsigned ExpectedDpi() {
    const char* dpi = std::getenv("BITWRIGHT_WINDOW_DPI");
    // An unset or empty variable gives 96; text atoi cannot read gives 0.
    return dpi && *dpi ? static_cast<unsigned>(std::atoi(dpi)) : 96;
}

void Pump() {
    MSG msg;
    // A message posted while another is dispatched is picked up by a later round, up to four
    // rounds.
    for (int round = 0; round < 4; ++round)
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
}

std::wstring TextOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    // One extra character for the terminating null GetWindowTextW writes; "OK" has length 2 and a
    // buffer of 3, then the resize drops the null.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Name(HWND control) {
    char cls[32] = {};
    GetClassNameA(control, cls, sizeof cls);
    // For example "Button 1001"; a class name longer than 31 characters is cut short.
    return std::string(cls) + " " + std::to_string(GetDlgCtrlID(control));
}

struct Placed {
    HWND control;
    RECT text;  // in the window's client coordinates
};

// What a control's text needs and where it goes, in the control's own font;
// a failure for a text that does not fit.
class TextCheck {
public:
    // The DC lives exactly as long as the object, so a TextCheck must not outlive its control; the
    // destructor restores the old object before releasing the DC.
    TextCheck(HWND control, unsigned dpi) : m_control(control), m_dpi(dpi), m_dc(GetDC(control)) {
        m_old = SelectObject(m_dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
        GetTextMetricsW(m_dc, &m_metrics);
        GetClientRect(control, &m_client);
    }
    ~TextCheck() {
        SelectObject(m_dc, m_old);
        ReleaseDC(m_control, m_dc);
    }

    // The text's rectangle in the control's client coordinates.
    RECT Check(const std::wstring& text, std::vector<std::string>& faults) {
        const LONG style = GetWindowLongW(m_control, GWL_STYLE);
        char cls[32] = {};
        GetClassNameA(m_control, cls, sizeof cls);
        const std::string kind = cls;
        // GetClientRect always gives left and top as 0, so right and bottom are the width and
        // height.
        const int px = Px(1);
        const int width = m_client.right;
        const int height = m_client.bottom;
        auto fault = [&](const char* what, long need, long room) {
            faults.push_back(Name(m_control) + " \"" + Narrow(text) + "\": " + what + " needs " +
                             std::to_string(need) + " of " + std::to_string(room));
        };
        // Real glyphs, not the empty boxes of a font without them.
        std::vector<WORD> glyphs(text.size());
        // Missing glyphs come back as 0xFFFF; characters at or below a space are not checked,
        // since they draw no glyph.
        if (GetGlyphIndicesW(m_dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR)
            for (std::size_t i = 0; i < text.size(); ++i)
                if (glyphs[i] == 0xFFFF && text[i] > L' ')
                    faults.push_back(Name(m_control) + " \"" + Narrow(text) + "\": no glyph for \"" +
                                     Narrow(text.substr(i, 1)) + "\" in its font");
        // An edit must fit one line in height. Width counts only for a single line without
        // horizontal scrolling, leaving one scaled pixel per side: at 144 DPI, px is 2 and a width
        // of 100 leaves 96.
        if (kind == "Edit") {
            if (m_metrics.tmHeight > height) fault("line height", m_metrics.tmHeight, height);
            const SIZE extent = Extent(text);
            if (!(style & (ES_AUTOHSCROLL | ES_MULTILINE)) && extent.cx > width - 2 * px)
                fault("width", extent.cx, width - 2 * px);
            return m_client;
        }
        if (kind == "Static" && (style & SS_ELLIPSISMASK)) {
            // One line, shortened with an ellipsis where it is too long.
            const SIZE extent = Extent(text);
            if (extent.cy > height) fault("height", extent.cy, height);
            // The ellipsis shortens what is drawn, so the rectangle is clipped to the client
            // width.
            return {0, 0, std::min<LONG>(extent.cx, width), extent.cy};
        }
        if (kind == "Static") {
            // DT_CALCRECT keeps the width and computes the wrapped height; right still grows past
            // the width when one word alone is wider.
            RECT need{0, 0, width, 0};
            DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &need,
                      DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
            if (need.right > width) fault("width", need.right, width);
            if (need.bottom > height) fault("height", need.bottom, height);
            // A centred static moves by half the spare width: width 200 and need 120 shift it by
            // 40. A negative shift is clamped to 0.
            const int shift = (style & SS_TYPEMASK) == SS_CENTER ? (width - need.right) / 2 : 0;
            OffsetRect(&need, std::max(0, shift), 0);
            return need;
        }
        // The mnemonic ampersand is not drawn, so it is stripped before measuring.
        const SIZE extent = Extent(StripMnemonic(text));
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) {
            // The caption sits in the frame's top line, in from its corners.
            const int inset = m_metrics.tmAveCharWidth;
            if (extent.cx > width - 2 * inset) fault("caption width", extent.cx, width - 2 * inset);
            // BS_CENTER combines BS_LEFT and BS_RIGHT, so only the equality test tells it apart
            // from either bit alone.
            const int left = (style & BS_CENTER) == BS_CENTER ? (width - extent.cx) / 2 : inset;
            return {left, 0, left + extent.cx, extent.cy};
        }
        if (type == BS_CHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON) {
            // The text starts past the check mark's width at this DPI plus a 3-pixel scaled gap,
            // and is centred vertically.
            const int mark = GetSystemMetricsForDpi(SM_CXMENUCHECK, m_dpi) + Px(3);
            if (extent.cx > width - mark) fault("width beside the mark", extent.cx, width - mark);
            if (extent.cy > height) fault("height", extent.cy, height);
            const int top = (height - extent.cy) / 2;
            return {mark, std::max(0, top), mark + extent.cx, std::max(0, top) + extent.cy};
        }
        // A push button: its text inside its frame.
        const int frame = Px(3);
        if (extent.cx > width - 2 * frame) fault("width inside the frame", extent.cx, width - 2 * frame);
        if (extent.cy > height - 2 * Px(1)) fault("height inside the frame", extent.cy, height - 2 * Px(1));
        const int left = (width - extent.cx) / 2;
        const int top = (height - extent.cy) / 2;
        return {std::max(0, left), std::max(0, top), std::max(0, left) + extent.cx, std::max(0, top) + extent.cy};
    }

private:
    // MulDiv rounds, so Px(3) at 120 DPI gives 4 rather than 3.75.
    int Px(int at96) const { return MulDiv(at96, static_cast<int>(m_dpi), 96); }
    SIZE Extent(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }
    static std::wstring StripMnemonic(const std::wstring& text) {
        std::wstring out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // "&Save" becomes "Save" and "A&&B" becomes "A&B"; a trailing ampersand is kept.
            if (text[i] == L'&' && i + 1 < text.size()) ++i;
            out += text[i];
        }
        return out;
    }
    static std::string Narrow(const std::wstring& text) {
        // The first call only sizes the output, and the second fills it.
        const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                          nullptr, nullptr);
        std::string out(static_cast<std::size_t>(n), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr,
                            nullptr);
        return out;
    }

    HWND m_control;
    unsigned m_dpi;
    HDC m_dc;
    HGDIOBJ m_old;
    TEXTMETRICW m_metrics{};
    RECT m_client{};
};

// Every fault of the window's layout, one line each.
std::vector<std::string> LayoutFaults(HWND window, unsigned dpi) {
    std::vector<std::string> faults;
    RECT client{};
    GetClientRect(window, &client);
    std::vector<Placed> texts;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // Hidden children are skipped entirely: they are neither checked for position nor for
        // text.
        if (!IsWindowVisible(c)) continue;
        RECT r{};
        GetWindowRect(c, &r);
        // Mapping both corners turns the screen rectangle into the window's client coordinates.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom)
            faults.push_back(Name(c) + " lies outside the client area");
        const std::wstring text = TextOf(c);
        if (text.empty()) continue;
        // The temporary TextCheck releases its DC at the end of this statement, after Check
        // returns.
        RECT at = TextCheck(c, dpi).Check(text, faults);
        MapWindowPoints(c, window, reinterpret_cast<POINT*>(&at), 2);
        texts.push_back({c, at});
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            RECT both{};
            // Rectangles that only share an edge do not intersect, so adjacent texts are not
            // reported.
            if (IntersectRect(&both, &texts[i].text, &texts[j].text))
                faults.push_back(Name(texts[i].control) + " and " + Name(texts[j].control) + " overlap their texts");
        }
    return faults;
}

std::wstring LookFile(const std::string& name) {
    const char* dir = std::getenv("BITWRIGHT_LOOK_DIR");
    std::string path = std::string(dir && *dir ? dir : ".") + "/look-" + std::to_string(ExpectedDpi()) + "-" + name +
                       ".png";
    // An absolute Unix path is reached through Wine's Z: drive, so "/tmp/x" becomes "Z:\tmp\x".
    // Each byte is widened alone, so only ASCII survives intact.
    std::wstring wide = path[0] == '/' ? L"Z:" : L"";
    for (char c : path) wide += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return wide;
}

// The window as the screen shows it, frame and all.
std::vector<uint8_t> Grab(HWND window, int& width, int& height) {
    RECT r{};
    GetWindowRect(window, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so row 0 is the top of the window; pixels are
    // 32-bit BGRX.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Only what lies on the screen: a copy from beyond its edge copies nothing.
    const RECT desk{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT seen{};
    if (IntersectRect(&seen, &r, &desk))
        BitBlt(memory, seen.left - r.left, seen.top - r.top, seen.right - seen.left, seen.bottom - seen.top, screen,
               seen.left, seen.top, SRCCOPY);
    // Pending GDI drawing is flushed before the bits are read directly.
    GdiFlush();
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    const auto* pixel = static_cast<const uint8_t*>(bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        // Each pixel is reordered from BGR to RGB, and the fourth byte is dropped.
        rgb[i * 3] = pixel[i * 4 + 2];
        rgb[i * 3 + 1] = pixel[i * 4 + 1];
        rgb[i * 3 + 2] = pixel[i * 4];
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return rgb;
}

// Kept once the screen shows the same picture twice running: the window
// has finished painting.
bool KeepPicture(HWND window, const std::string& name) {
    // The window is brought to the top and shown, so the grab captures it rather than whatever
    // covers it.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> last;
    std::vector<uint8_t> now;
    // Up to 100 tries 30 ms apart; if two grabs never agree, the last grab is still written.
    for (int tries = 0; tries < 100; ++tries) {
        Pump();
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        now = Grab(window, width, height);
        if (now == last) break;
        last = now;
        Sleep(30);
    }
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("%s: the window at %ld,%ld %ldx%ld\n", name.c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    return WritePng(LookFile(name), width, height, now);
}

}  // namespace looktest
