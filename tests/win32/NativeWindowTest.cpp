// The main dialog in the real native window, driven with the messages a
// person's keyboard and mouse give, and read back from the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/RecordingDesktop.h"
#include "win32/NativeWindow.h"
#include "win32/ProgressRun.h"
#include "win32/Win32Desktop.h"
#include "WindowFixture.h"
#include "win32/SystemHeaders.h"

namespace {

// Bit 0 is cell 1031, bits 1 to 31 the cells below it; bit 32 is 1069.
constexpr int CellOfBit(int bit) { return bit < 32 ? 1031 - bit : (bit == 63 ? 1037 : 1069 - (bit - 32)); }

std::u16string TextOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, buffer.data(), length + 1);
    return win32::FromWide(buffer.c_str(), static_cast<std::size_t>(length));
}

std::string ClassOf(HWND control) {
    char name[64] = {};
    GetClassNameA(control, name, sizeof name);
    return name;
}

std::pair<int, int> SelectionOf(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void HoldModifiers(bool ctrl, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
}

// The focused control takes a key, as the system hands it one.
void Key(UINT vk, bool ctrl = false, bool shift = false) {
    HoldModifiers(ctrl, shift);
    SendMessageW(GetFocus(), WM_KEYDOWN, vk, 1);
    SendMessageW(GetFocus(), WM_KEYUP, vk, 0xC0000001);
    HoldModifiers(false, false);
}

void Type(const std::u16string& text) {
    for (char16_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 1);
}

// The left button pressed at a point of the control and let go at another.
void Drag(HWND control, POINT from, POINT to) {
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

void Click(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    const POINT middle{r.right / 2, r.bottom / 2};
    Drag(control, middle, middle);
}

std::u16string ClipboardText() {
    std::u16string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = reinterpret_cast<const char16_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

template <class Desktop>
class WindowTest : public WindowFixture<CBitwrightDlg, Desktop> {
protected:
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }
};

using NativeWindowTest = WindowTest<platform::RecordingDesktop>;
using NativeDesktopTest = WindowTest<win32::Win32Desktop>;

TEST_F(NativeWindowTest, EachControlIsTheSystemsOwnWithItsNumberAndStyle) {
    struct Case {
        int id;
        const char* cls;
        DWORD typeMask;
        DWORD type;
    };
    const Case cases[] = {
        {IDC_HEX, "Edit", ES_MULTILINE, 0},
        {IDC_TEXT, "Edit", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL},
        {IDC_CLEAR, "Button", BS_TYPEMASK, BS_PUSHBUTTON},
        {IDC_ENCODING_PANEL, "Button", BS_TYPEMASK, BS_CHECKBOX},
        {IDC_LITTLE_ENDIAN, "Button", BS_TYPEMASK | WS_GROUP, BS_RADIOBUTTON | WS_GROUP},
        {IDC_BIG_ENDIAN, "Button", BS_TYPEMASK | WS_GROUP, BS_RADIOBUTTON},
        {IDC_ENCODING_GROUP, "Button", BS_TYPEMASK, BS_GROUPBOX},
        {1090, "Static", SS_TYPEMASK, SS_CENTER},
        {CellOfBit(0), "Edit", WS_TABSTOP | ES_CENTER, WS_TABSTOP | ES_CENTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND control = Item(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), c.cls);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & c.typeMask, c.type);
        if (!dialog.GetDlgItem(c.id)->IsEdit()) {
            EXPECT_EQ(TextOf(control), dialog.GetDlgItem(c.id)->GetWindowText());
        }
    }
    EXPECT_EQ(TextOf(hwnd), u"Bitwright  v1.8.3.1");
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, dialog.GetWindowRect().Width());
    EXPECT_EQ(client.bottom, dialog.GetWindowRect().Height());
}

TEST_F(NativeWindowTest, TypingHexShowsDecimalAndTheBitCells) {
    // The click lands right of "0x0": the caret goes to its end.
    Click(Item(IDC_HEX));
    ASSERT_EQ(FocusId(), IDC_HEX);
    EXPECT_EQ(SelectionOf(Item(IDC_HEX)), std::make_pair(3, 3));
    // Backspace is a key of the model's, not the box's.
    Key(VK_BACK);
    EXPECT_EQ(TextOf(Item(IDC_HEX)), u"0x");
    Type(u"ff");
    EXPECT_EQ(TextOf(Item(IDC_HEX)), u"0xff");
    EXPECT_EQ(SelectionOf(Item(IDC_HEX)), std::make_pair(4, 4));
    EXPECT_EQ(TextOf(Item(IDC_DEC)), u"255");
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(TextOf(Item(CellOfBit(bit))), u"1") << bit;
    // Above the highest bit set, the cells stay blank.
    EXPECT_EQ(TextOf(Item(CellOfBit(8))), u"");
    Key(VK_LEFT, false, true);
    EXPECT_EQ(SelectionOf(Item(IDC_HEX)), std::make_pair(3, 4));
    Type(u"0");
    EXPECT_EQ(TextOf(Item(IDC_DEC)), u"240");
    Key('A', true);
    EXPECT_EQ(SelectionOf(Item(IDC_HEX)), std::make_pair(0, 4));
}

TEST_F(NativeWindowTest, CellsPaintTheBackgroundTheModelGivesThem) {
    Click(Item(IDC_HEX));
    Key(VK_BACK);
    Type(u"5");
    // What the window answers a cell asking for its colours, as it paints.
    const auto background = [&](int id) {
        HDC dc = CreateCompatibleDC(nullptr);
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(hwnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Item(id))));
        LOGBRUSH fill{};
        if (brush) GetObjectW(brush, sizeof fill, &fill);
        const COLORREF text = GetBkColor(dc);
        DeleteDC(dc);
        EXPECT_EQ(fill.lbColor, text) << id;
        return text;
    };
    EXPECT_EQ(background(CellOfBit(0)), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(background(CellOfBit(1)), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(background(CellOfBit(2)), RGB(0xC0, 0xC0, 0xC0));
}

TEST_F(NativeWindowTest, ClickedCellIsSelectedAndItsArrowKeysSetTheBit) {
    HWND cell = Item(CellOfBit(8));
    Click(cell);
    EXPECT_EQ(GetFocus(), cell);
    Key(VK_UP);
    EXPECT_EQ(TextOf(cell), u"1");
    EXPECT_EQ(TextOf(Item(IDC_DEC)), u"256");
    EXPECT_EQ(TextOf(Item(IDC_HEX)), u"0x100");
    // The click selects the cell's digit, so that the next one replaces it.
    Click(cell);
    EXPECT_EQ(SelectionOf(cell), std::make_pair(0, 1));
    Type(u"0");
    EXPECT_EQ(TextOf(Item(IDC_DEC)), u"0");
}

TEST_F(NativeWindowTest, MouseSelectionReachesTheModelBeforeTyping) {
    Click(Item(IDC_DEC));
    Key(VK_BACK);
    Type(u"1234");
    ASSERT_EQ(TextOf(Item(IDC_DEC)), u"1234");
    // From the right end back to the left: "1234" selected, caret at 0.
    HWND dec = Item(IDC_DEC);
    RECT r{};
    GetClientRect(dec, &r);
    Drag(dec, {r.right - 2, r.bottom / 2}, {1, r.bottom / 2});
    EXPECT_EQ(SelectionOf(dec), std::make_pair(0, 4));
    Type(u"7");
    EXPECT_EQ(TextOf(dec), u"7");
    EXPECT_EQ(TextOf(Item(IDC_HEX)), u"0x7");
}

TEST_F(NativeWindowTest, EncodingBoxGrowsTheWindowAndShowsThePanel) {
    RECT before{};
    GetWindowRect(hwnd, &before);
    EXPECT_FALSE(IsWindowVisible(Item(IDC_TEXT)));
    Click(Item(IDC_ENCODING_PANEL));
    EXPECT_EQ(SendMessageW(Item(IDC_ENCODING_PANEL), BM_GETCHECK, 0, 0), BST_CHECKED);
    RECT open{};
    GetWindowRect(hwnd, &open);
    EXPECT_GT(open.bottom - open.top, before.bottom - before.top);
    EXPECT_TRUE(IsWindowVisible(Item(IDC_TEXT)));
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.bottom, dialog.GetWindowRect().Height());

    Click(Item(IDC_ENCODING_PANEL));
    EXPECT_EQ(SendMessageW(Item(IDC_ENCODING_PANEL), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    RECT closed{};
    GetWindowRect(hwnd, &closed);
    EXPECT_EQ(closed.bottom - closed.top, before.bottom - before.top);
    EXPECT_FALSE(IsWindowVisible(Item(IDC_TEXT)));
}

TEST_F(NativeWindowTest, MultiLineBoxFollowsEditsAnywhereInItsText) {
    Click(Item(IDC_ENCODING_PANEL));
    HWND text = Item(IDC_TEXT);
    Click(text);
    ASSERT_EQ(GetFocus(), text);
    // The changes land at the end, in the middle and at the start of what
    // the box already shows.
    Type(u"abcd");
    Key(VK_LEFT);
    Key(VK_LEFT);
    Key(VK_BACK);
    EXPECT_EQ(TextOf(text), u"acd");
    EXPECT_EQ(SelectionOf(text), std::make_pair(1, 1));
    Key(VK_HOME, true);
    Key(VK_DELETE);
    EXPECT_EQ(TextOf(text), u"cd");
    Type(u"x");
    Key(VK_END, true);
    Type(u"y");
    EXPECT_EQ(TextOf(text), u"xcdy");
    EXPECT_EQ(SelectionOf(text), std::make_pair(4, 4));
}

TEST_F(NativeWindowTest, CodeUnitBoxesShowTheirLastLinesWithTheModelsCaret) {
    Click(Item(IDC_ENCODING_PANEL));
    Click(Item(IDC_TEXT));
    for (int i = 0; i < 12; ++i) {
        Type(u"0123456789");
        for (const int id : {IDC_UNICODE, IDC_UTF8, IDC_ANSI}) {
            HWND box = Item(id);
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            ASSERT_TRUE(GetScrollInfo(box, SB_VERT, &info)) << id;
            // The box shows its end, whatever the model put its caret.
            EXPECT_GT(info.nPos + static_cast<int>(info.nPage), info.nMax) << id << " after " << (i + 1) * 10;
            const auto [start, end] = dialog.GetDlgItem(id)->GetSel();
            EXPECT_EQ(SelectionOf(box), std::make_pair(start, end)) << id;
        }
    }
    // Long enough that the UTF-16 box had to scroll.
    EXPECT_GT(SendMessageW(Item(IDC_UNICODE), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(NativeWindowTest, TabVisitsTheShownTabStopsInChildWindowOrder) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    const auto place = [&](HWND c) { return std::find(children.begin(), children.end(), c) - children.begin(); };
    Click(Item(IDC_HEX));
    const HWND start = GetFocus();
    std::vector<HWND> forward;
    std::vector<HWND> backward;
    for (const bool back : {false, true}) {
        std::vector<HWND>& visited = back ? backward : forward;
        int wraps = 0;
        for (HWND at = start; visited.size() < children.size();) {
            const HWND from = at;
            Key(VK_TAB, false, back);
            at = GetFocus();
            ASSERT_TRUE(IsWindowVisible(at)) << GetDlgCtrlID(at);
            if ((place(at) < place(from)) != back) ++wraps;
            if (ClassOf(at) == "Edit") {
                EXPECT_EQ(SelectionOf(at), std::make_pair(0, GetWindowTextLengthW(at)));
            }
            if (at == start) break;
            visited.push_back(at);
        }
        EXPECT_EQ(wraps, 1);
    }
    // Every shown tab stop once, and Shift+Tab the same way back.
    for (HWND c : children) {
        if (IsWindowVisible(c) && (GetWindowLongPtrW(c, GWL_STYLE) & WS_TABSTOP) && c != start) {
            EXPECT_NE(std::find(forward.begin(), forward.end(), c), forward.end()) << GetDlgCtrlID(c);
        }
    }
    EXPECT_EQ(std::vector<HWND>(backward.rbegin(), backward.rend()), forward);
    EXPECT_EQ(std::find(forward.begin(), forward.end(), Item(IDC_TEXT)), forward.end());
}

TEST_F(NativeWindowTest, TextWrittenIntoABoxByAnotherProgramGoesThroughTheModel) {
    // WM_SETTEXT passes by the keys and characters: the model hears of it
    // as the person's edit, and the register follows.
    SendMessageW(Item(IDC_HEX), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0x10"));
    EXPECT_EQ(TextOf(Item(IDC_HEX)), u"0x10");
    EXPECT_EQ(TextOf(Item(IDC_DEC)), u"16");
    // A letter the decimal box refuses does not stay in it either.
    SendMessageW(Item(IDC_DEC), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"16x"));
    EXPECT_EQ(TextOf(Item(IDC_DEC)), u"16");
}

TEST_F(NativeWindowTest, ClosingEndsTheDialogAndHidesTheWindow) {
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_TRUE(window->Finished());
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(NativeDesktopTest, ClipboardKeysGoThroughTheSystemsClipboard) {
    Click(Item(IDC_HEX));
    Key(VK_BACK);
    Type(u"abc");
    Key('A', true);
    Key('C', true);
    EXPECT_EQ(ClipboardText(), u"0xabc");
    Click(Item(IDC_OPERAND_HEX));
    Key('A', true);
    Key('V', true);
    EXPECT_EQ(TextOf(Item(IDC_OPERAND_HEX)), u"0xabc");
    EXPECT_EQ(TextOf(Item(IDC_OPERAND_DEC)), u"2748");
}

TEST_F(NativeDesktopTest, RefusedHexShowsABalloonAtTheBoxUntilTheNextKey) {
    ASSERT_TRUE(desktop.SetClipboardText(u"12345678901234567"));
    Click(Item(IDC_HEX));
    Key('A', true);
    Key('V', true);
    EXPECT_EQ(TextOf(Item(IDC_HEX)), u"0x0");
    // Wine's edit box has no balloon of its own: the tooltip stands in.
    HWND tip = window->BalloonTooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    RECT box{};
    RECT balloon{};
    GetWindowRect(Item(IDC_HEX), &box);
    GetWindowRect(tip, &balloon);
    EXPECT_LT(std::abs(balloon.top - box.bottom), box.bottom - box.top + 24);
    Key(VK_END);
    EXPECT_FALSE(IsWindowVisible(tip));
}

// ---- Modal windows -------------------------------------------------------

struct ModalProbe {
    HWND owner = nullptr;
    HWND modal = nullptr;
    HWND modalOwner = nullptr;
    std::u16string caption;
    bool ownerDisabled = false;
};
ModalProbe* g_modal = nullptr;

// Closes the first other dialog window that shows, with its close box, and
// notes what the window under it was like meanwhile.
void CALLBACK CloseModalWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_modal || g_modal->modal) return;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (w == g_modal->owner || !IsWindowVisible(w) || std::string(cls) != "BitwrightDialog") continue;
        g_modal->modal = w;
        g_modal->caption = TextOf(w);
        g_modal->modalOwner = GetWindow(w, GW_OWNER);
        g_modal->ownerDisabled = !IsWindowEnabled(g_modal->owner);
        PostMessageW(w, WM_CLOSE, 0, 0);
        return;
    }
}

TEST_F(NativeDesktopTest, AsciiChartRunsModallyOverTheDisabledWindow) {
    ModalProbe probe;
    probe.owner = hwnd;
    g_modal = &probe;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseModalWhenShown);
    Click(Item(IDC_ASCII));
    KillTimer(nullptr, timer);
    g_modal = nullptr;
    ASSERT_NE(probe.modal, nullptr);
    EXPECT_EQ(probe.caption, u"ASCII");
    EXPECT_EQ(probe.modalOwner, hwnd);
    EXPECT_TRUE(probe.ownerDisabled);
    EXPECT_FALSE(IsWindow(probe.modal));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    // The window under it takes input again.
    Click(Item(IDC_HEX));
    Key(VK_BACK);
    EXPECT_EQ(TextOf(Item(IDC_HEX)), u"0x");
}

// ---- Work with progress --------------------------------------------------

struct ProgressProbe {
    HWND owner = nullptr;
    bool ownerDisabled = false;
    bool shown = false;
    bool marquee = false;  // its bar moves with no known length
};
ProgressProbe* g_probe = nullptr;

void CALLBACK PressCancelWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    HWND progress = win32::ProgressRun::Shown();
    if (!g_probe || !progress || g_probe->shown) return;
    g_probe->shown = true;
    g_probe->ownerDisabled = !IsWindowEnabled(g_probe->owner);
    SendMessageW(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
}

// A wait on the system, as opening a file on a server that does not answer
// is: the window shows it as alive, and Cancel stops the system's wait.
TEST_F(NativeDesktopTest, WaitOnTheSystemShowsAMovingBarAndCancelEndsTheWait) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    // Should the cancel not reach the wait, a byte ends it after a minute:
    // the test fails instead of hanging.
    HANDLE finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread giveUp([&] {
        if (WaitForSingleObject(finished, 60000) == WAIT_OBJECT_0) return;
        DWORD written = 0;
        WriteFile(writeEnd, "x", 1, &written, nullptr);
    });
    HANDLE waiting = nullptr;
    DWORD readError = 0;
    platform::ProgressWork work;
    work.caption = u"MD5";
    work.subject = u"far.bin";
    work.run = [&] {
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &waiting, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        char byte = 0;
        DWORD got = 0;
        if (!ReadFile(readEnd, &byte, 1, &got, nullptr)) readError = GetLastError();
    };
    work.cancel = [&] {
        if (waiting) CancelSynchronousIo(waiting);
    };
    ProgressProbe probe{hwnd};
    g_probe = &probe;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND progress = win32::ProgressRun::Shown(); progress && g_probe && !g_probe->shown) {
            HWND bar = FindWindowExW(progress, nullptr, PROGRESS_CLASSW, nullptr);
            g_probe->marquee = bar && (GetWindowLongPtrW(bar, GWL_STYLE) & PBS_MARQUEE);
        }
        PressCancelWhenShown(nullptr, 0, 0, 0);
    });
    desktop.RunWaiting(dialog, work);
    KillTimer(nullptr, timer);
    g_probe = nullptr;
    SetEvent(finished);
    giveUp.join();
    CloseHandle(finished);
    EXPECT_TRUE(probe.shown);
    EXPECT_TRUE(probe.ownerDisabled);
    EXPECT_TRUE(probe.marquee);
    EXPECT_EQ(readError, static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    if (waiting) CloseHandle(waiting);
    CloseHandle(writeEnd);
    CloseHandle(readEnd);
}

TEST_F(NativeDesktopTest, LongWorkShowsProgressWithCancelWhileTheOwnerWaits) {
    std::atomic<bool> cancelled{false};
    platform::ProgressWork work;
    work.caption = u"MD5";
    work.subject = u"big.bin";
    work.total = 100;
    // Runs until cancelled, or gives up after a minute so that a fault
    // fails the test instead of hanging it.
    work.run = [&] {
        for (int i = 0; i < 6000 && !cancelled; ++i) Sleep(10);
    };
    work.done = [] { return uint64_t(40); };
    work.cancel = [&] { cancelled = true; };
    ProgressProbe probe{hwnd};
    g_probe = &probe;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, PressCancelWhenShown);
    desktop.RunWithProgress(dialog, work);
    KillTimer(nullptr, timer);
    g_probe = nullptr;
    EXPECT_TRUE(probe.shown);
    EXPECT_TRUE(probe.ownerDisabled);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_EQ(win32::ProgressRun::Shown(), nullptr);
}

TEST_F(NativeDesktopTest, WorkThatEndsAtOnceGivesTheOwnerBackItsInput) {
    // Whether a progress window shows depends on how soon the work ends,
    // which is the machine's; what holds either way is checked.
    bool ran = false;
    platform::ProgressWork work;
    work.run = [&] { ran = true; };
    work.done = [] { return uint64_t(0); };
    work.cancel = [] {};
    desktop.RunWithProgress(dialog, work);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_EQ(win32::ProgressRun::Shown(), nullptr);
}

}  // namespace
