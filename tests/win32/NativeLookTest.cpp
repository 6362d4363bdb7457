// The windows' look at the screen's DPI (the Wine prefix's, given in
// BITWRIGHT_WINDOW_DPI): every control inside its window's client area, no
// control's text cut, no two controls' texts over each other; the main
// window collapsed and expanded, after a change of DPI, the About box and
// the ASCII chart, the progress window, and the coloured cells' outline. A
// picture of each is kept in BITWRIGHT_LOOK_DIR as look-DPI-NAME.png for a
// person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LookChecks.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "platform/RecordingDesktop.h"
#include "win32/NativeWindow.h"
#include "win32/ProgressRun.h"
#include "win32/SystemHeaders.h"

namespace {

using looktest::ExpectedDpi;
using looktest::KeepPicture;
using looktest::LayoutFaults;
using looktest::Pump;
using looktest::TextOf;

std::vector<std::string> LayoutFaults(const win32::NativeWindow& shown) {
    return looktest::LayoutFaults(shown.Handle(), shown.Dpi());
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
    EXPECT_TRUE(KeepPicture(hwnd, "collapsed"));

    RECT collapsed{};
    GetClientRect(hwnd, &collapsed);
    Expand(hwnd);
    RECT expanded{};
    GetClientRect(hwnd, &expanded);
    EXPECT_GT(expanded.bottom, collapsed.bottom);
    ExpectModelSize(*window);
    for (const std::string& fault : LayoutFaults(*window)) ADD_FAILURE() << "expanded: " << fault;
    EXPECT_TRUE(KeepPicture(hwnd, "expanded"));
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
    EXPECT_TRUE(KeepPicture(hwnd, "changed-" + std::to_string(to)));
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
    EXPECT_TRUE(KeepPicture(window->Handle(), "about"));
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
    EXPECT_TRUE(KeepPicture(window->Handle(), "chart"));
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
    EXPECT_TRUE(KeepPicture(progress, "progress"));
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
