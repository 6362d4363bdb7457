// The windows' look at the screen's DPI (the Wine prefix's, given in
// BITWRIGHT_WINDOW_DPI): every control inside its window's client area, no
// control's text cut, no two controls' texts over each other; the main
// window collapsed and expanded, after a change of DPI, the About box and
// the ASCII chart. A picture of each is kept in BITWRIGHT_LOOK_DIR as
// look-DPI-NAME.png for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PngFile.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "platform/RecordingDesktop.h"
#include "win32/NativeWindow.h"
#include "win32/ProgressRun.h"
#include "win32/SystemHeaders.h"

namespace {

unsigned ExpectedDpi() {
    const char* dpi = std::getenv("BITWRIGHT_WINDOW_DPI");
    return dpi && *dpi ? static_cast<unsigned>(std::atoi(dpi)) : 96;
}

void Pump() {
    MSG msg;
    for (int round = 0; round < 4; ++round)
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
}

std::wstring TextOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Name(HWND control) {
    char cls[32] = {};
    GetClassNameA(control, cls, sizeof cls);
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
        const int px = Px(1);
        const int width = m_client.right;
        const int height = m_client.bottom;
        auto fault = [&](const char* what, long need, long room) {
            faults.push_back(Name(m_control) + " \"" + Narrow(text) + "\": " + what + " needs " +
                             std::to_string(need) + " of " + std::to_string(room));
        };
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
            return {0, 0, std::min<LONG>(extent.cx, width), extent.cy};
        }
        if (kind == "Static") {
            RECT need{0, 0, width, 0};
            DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &need,
                      DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
            if (need.right > width) fault("width", need.right, width);
            if (need.bottom > height) fault("height", need.bottom, height);
            const int shift = (style & SS_TYPEMASK) == SS_CENTER ? (width - need.right) / 2 : 0;
            OffsetRect(&need, std::max(0, shift), 0);
            return need;
        }
        const SIZE extent = Extent(StripMnemonic(text));
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) {
            // The caption sits in the frame's top line, in from its corners.
            const int inset = m_metrics.tmAveCharWidth;
            if (extent.cx > width - 2 * inset) fault("caption width", extent.cx, width - 2 * inset);
            const int left = (style & BS_CENTER) == BS_CENTER ? (width - extent.cx) / 2 : inset;
            return {left, 0, left + extent.cx, extent.cy};
        }
        if (type == BS_CHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON) {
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
    int Px(int at96) const { return MulDiv(at96, static_cast<int>(m_dpi), 96); }
    SIZE Extent(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }
    static std::wstring StripMnemonic(const std::wstring& text) {
        std::wstring out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == L'&' && i + 1 < text.size()) ++i;
            out += text[i];
        }
        return out;
    }
    static std::string Narrow(const std::wstring& text) {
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
        if (!IsWindowVisible(c)) continue;
        RECT r{};
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom)
            faults.push_back(Name(c) + " lies outside the client area");
        const std::wstring text = TextOf(c);
        if (text.empty()) continue;
        RECT at = TextCheck(c, dpi).Check(text, faults);
        MapWindowPoints(c, window, reinterpret_cast<POINT*>(&at), 2);
        texts.push_back({c, at});
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            RECT both{};
            if (IntersectRect(&both, &texts[i].text, &texts[j].text))
                faults.push_back(Name(texts[i].control) + " and " + Name(texts[j].control) + " overlap their texts");
        }
    return faults;
}

std::vector<std::string> LayoutFaults(const win32::NativeWindow& shown) {
    return LayoutFaults(shown.Handle(), shown.Dpi());
}

std::wstring LookFile(const std::string& name) {
    const char* dir = std::getenv("BITWRIGHT_LOOK_DIR");
    std::string path = std::string(dir && *dir ? dir : ".") + "/look-" + std::to_string(ExpectedDpi()) + "-" + name +
                       ".png";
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
    GdiFlush();
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    const auto* pixel = static_cast<const uint8_t*>(bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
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
void KeepPicture(HWND window, const std::string& name) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> last;
    std::vector<uint8_t> now;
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
    EXPECT_TRUE(looktest::WritePng(LookFile(name), width, height, now)) << name;
}

class LookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); }
    void SetUp() override { platform::SetDesktop(&desktop); }
    void TearDown() override { platform::SetDesktop(nullptr); }

    // Opens the dialog's window and checks it.
    std::unique_ptr<win32::NativeWindow> Open(platform::CDialogEx& dialog) {
        auto window = std::make_unique<win32::NativeWindow>(dialog, nullptr);
        window->Show();
        Pump();
        EXPECT_EQ(GetDpiForWindow(window->Handle()), ExpectedDpi());
        return window;
    }

    // The client area is the model's size at the window's DPI.
    static void ExpectModelSize(const win32::NativeWindow& window) {
        const platform::Rect r = window.Dialog().GetWindowRect();
        const double scale = window.Dpi() / 96.0;
        RECT client{};
        GetClientRect(window.Handle(), &client);
        EXPECT_NEAR(client.right, r.Width() * scale, 1);
        EXPECT_NEAR(client.bottom, r.Height() * scale, 1);
    }

    static void Expand(HWND window) {
        HWND box = GetDlgItem(window, IDC_ENCODING_PANEL);
        SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        Pump();
    }

    platform::RecordingDesktop desktop;
};

TEST_F(LookTest, MainWindowCollapsedAndExpanded) {
    CBitwrightDlg dialog;
    auto window = Open(dialog);
    HWND hwnd = window->Handle();
    ExpectModelSize(*window);
    for (const std::string& fault : LayoutFaults(*window)) ADD_FAILURE() << "collapsed: " << fault;
    KeepPicture(hwnd, "collapsed");

    RECT collapsed{};
    GetClientRect(hwnd, &collapsed);
    Expand(hwnd);
    RECT expanded{};
    GetClientRect(hwnd, &expanded);
    EXPECT_GT(expanded.bottom, collapsed.bottom);
    ExpectModelSize(*window);
    for (const std::string& fault : LayoutFaults(*window)) ADD_FAILURE() << "expanded: " << fault;
    KeepPicture(hwnd, "expanded");
}

TEST_F(LookTest, ChangeOfDpiScalesFontControlsAndWindow) {
    CBitwrightDlg dialog;
    auto window = Open(dialog);
    HWND hwnd = window->Handle();
    const unsigned from = GetDpiForWindow(hwnd);
    const unsigned to = from * 3 / 2;
    HWND hex = GetDlgItem(hwnd, IDC_HEX);
    RECT hexBefore{};
    GetWindowRect(hex, &hexBefore);
    LOGFONTW fontBefore{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hex, WM_GETFONT, 0, 0)), sizeof fontBefore, &fontBefore);
    RECT frame{};
    GetWindowRect(hwnd, &frame);

    // Asked for its size at the new DPI, the window gives the model's
    // client size at that DPI inside the frame of that DPI.
    SIZE asked{};
    EXPECT_TRUE(SendMessageW(hwnd, WM_GETDPISCALEDSIZE, to, reinterpret_cast<LPARAM>(&asked)));
    RECT frameAtTo{};
    AdjustWindowRectExForDpi(&frameAtTo, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)), to);
    EXPECT_NEAR(asked.cx - (frameAtTo.right - frameAtTo.left), dialog.GetWindowRect().Width() * to / 96.0, 1);
    EXPECT_NEAR(asked.cy - (frameAtTo.bottom - frameAtTo.top), dialog.GetWindowRect().Height() * to / 96.0, 1);

    // What the system sends when the window moves to a screen at 150 %.
    // At the screen's corner, where it stays whole on the screen.
    RECT suggested{0, 0, (frame.right - frame.left) * 3 / 2, (frame.bottom - frame.top) * 3 / 2};
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    Pump();

    EXPECT_EQ(window->Dpi(), to);
    LOGFONTW fontAfter{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hex, WM_GETFONT, 0, 0)), sizeof fontAfter, &fontAfter);
    EXPECT_NEAR(std::abs(fontAfter.lfHeight), std::abs(fontBefore.lfHeight) * 1.5, 1.5);
    RECT hexAfter{};
    GetWindowRect(hex, &hexAfter);
    EXPECT_NEAR(hexAfter.right - hexAfter.left, (hexBefore.right - hexBefore.left) * 1.5, 2);
    EXPECT_NEAR(hexAfter.bottom - hexAfter.top, (hexBefore.bottom - hexBefore.top) * 1.5, 2);
    RECT now{};
    GetWindowRect(hwnd, &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    ExpectModelSize(*window);
    for (const std::string& fault : LayoutFaults(*window)) ADD_FAILURE() << "collapsed: " << fault;

    // Expanded at the new DPI, the window takes the model's full size in it.
    Expand(hwnd);
    ExpectModelSize(*window);
    RECT client{};
    GetClientRect(hwnd, &client);
    const platform::Rect full = dialog.GetDlgItem(IDC_ENCODING_GROUP)->GetWindowRect();
    EXPECT_GE(client.bottom, (full.bottom - dialog.GetWindowRect().top) * to / 96.0 - 1);
    for (const std::string& fault : LayoutFaults(*window)) ADD_FAILURE() << "expanded: " << fault;
    KeepPicture(hwnd, "changed-" + std::to_string(to));
}

// The colour the screen shows one pixel in from a control's corners (top
// left and bottom right), once it shows `want` there or after a generous wait.
std::pair<COLORREF, COLORREF> OutlineOnScreen(HWND control, COLORREF want) {
    std::pair<COLORREF, COLORREF> seen{};
    for (int tries = 0; tries < 200; ++tries) {
        Pump();
        RedrawWindow(control, nullptr, nullptr, RDW_UPDATENOW | RDW_FRAME);
        RECT r{};
        GetWindowRect(control, &r);
        HDC screen = GetDC(nullptr);
        seen = {GetPixel(screen, r.left + 1, r.top + 1), GetPixel(screen, r.right - 2, r.bottom - 2)};
        ReleaseDC(nullptr, screen);
        if (seen.first == want && seen.second == want) break;
        Sleep(20);
    }
    return seen;
}

TEST_F(LookTest, ColouredCellsHaveAnOutlineInTheirOwnColour) {
    CBitwrightDlg dialog;
    auto window = Open(dialog);
    HWND hex = GetDlgItem(window->Handle(), IDC_HEX);
    SendMessageW(hex, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(hex, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    for (UINT key : {VK_END, VK_BACK}) {
        SendMessageW(hex, WM_KEYDOWN, key, 1);
        SendMessageW(hex, WM_KEYUP, key, 0xC0000001);
    }
    SendMessageW(hex, WM_CHAR, u'1', 1);
    Pump();
    ASSERT_EQ(TextOf(GetDlgItem(window->Handle(), 1031)), L"1") << "hex: " << TextOf(hex).size();
    // Bit 0 (cell 1031) is set and grey; bit 1 (cell 1030) is clear and white.
    const COLORREF grey = RGB(0xC0, 0xC0, 0xC0);
    const COLORREF white = RGB(0xFF, 0xFF, 0xFF);
    const auto set = OutlineOnScreen(GetDlgItem(window->Handle(), 1031), grey);
    EXPECT_EQ(set.first, grey);
    EXPECT_EQ(set.second, grey);
    const auto clear = OutlineOnScreen(GetDlgItem(window->Handle(), 1030), white);
    EXPECT_EQ(clear.first, white);
    EXPECT_EQ(clear.second, white);
}

TEST_F(LookTest, AboutBox) {
    CAboutDlg dialog;
    auto window = Open(dialog);
    ExpectModelSize(*window);
    for (const std::string& fault : LayoutFaults(*window)) ADD_FAILURE() << fault;
    KeepPicture(window->Handle(), "about");
}

TEST_F(LookTest, AsciiChart) {
    BitwrightAscii dialog;
    auto window = Open(dialog);
    ExpectModelSize(*window);
    for (const std::string& fault : LayoutFaults(*window)) ADD_FAILURE() << fault;
    // On a screen smaller than the chart, the chart shrinks to fit it whole.
    RECT frame{};
    GetWindowRect(window->Handle(), &frame);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_GE(frame.left, area.left);
    EXPECT_GE(frame.top, area.top);
    EXPECT_LE(frame.right, area.right);
    EXPECT_LE(frame.bottom, area.bottom);
    KeepPicture(window->Handle(), "chart");
}

// The progress window, checked and kept once it shows; then cancelled.
struct ProgressLook {
    std::vector<std::string> faults;
    bool shown = false;
    LONG fontHeight = 0;
    LONG width = 0;
};
ProgressLook* g_progress = nullptr;

void CALLBACK LookAtProgressWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    HWND progress = win32::ProgressRun::Shown();
    if (!g_progress || !progress || g_progress->shown) return;
    g_progress->shown = true;
    g_progress->faults = LayoutFaults(progress, GetDpiForWindow(progress));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(progress, IDCANCEL), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    g_progress->fontHeight = std::abs(font.lfHeight);
    RECT r{};
    GetWindowRect(progress, &r);
    g_progress->width = r.right - r.left;
    KeepPicture(progress, "progress");
    SendMessageW(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
}

TEST_F(LookTest, ProgressWindow) {
    CBitwrightDlg dialog;
    auto window = Open(dialog);
    std::atomic<bool> cancelled{false};
    platform::ProgressWork work;
    work.caption = u"MD5";
    work.subject = u"一个很长的文件名-a-rather-long-file-name.bin";
    work.total = 100;
    // Runs until cancelled, or gives up after a minute so that a fault
    // fails the test instead of hanging it.
    work.run = [&] {
        for (int i = 0; i < 6000 && !cancelled; ++i) Sleep(10);
    };
    work.done = [] { return uint64_t(40); };
    work.cancel = [&] { cancelled = true; };
    ProgressLook look;
    g_progress = &look;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, LookAtProgressWhenShown);
    win32::ProgressRun(work, window->Handle()).Run();
    KillTimer(nullptr, timer);
    g_progress = nullptr;
    ASSERT_TRUE(look.shown);
    EXPECT_TRUE(cancelled);
    // The dialogs' 9 points, and a width in proportion, at the screen's DPI.
    EXPECT_EQ(look.fontHeight, MulDiv(9, static_cast<int>(ExpectedDpi()), 72));
    EXPECT_EQ(look.width, MulDiv(360, static_cast<int>(ExpectedDpi()), 96));
    for (const std::string& fault : look.faults) ADD_FAILURE() << fault;
}

}  // namespace
