// The native window in English, read back from the real controls and menus,
// and the ANSI code page chosen in the ANSI group's context menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WinCaptionTooltips.h"
#include "app/WinCodePageMenu.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "extras/CAboutDlg.h"
#include "platform/CodePage.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"
#include "win32/NativeTranslation.h"
#include "win32/NativeWindow.h"
#include "win32/SystemHeaders.h"

namespace {

using win32::HasCjk;

// Reads the text with the wide API into a buffer one element longer than the text, for the
// terminator GetWindowTextW writes, and converts exactly `length` units so that the terminator is
// not copied.
std::u16string TextOf(HWND w) {
    const int length = GetWindowTextLengthW(w);
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(w, buffer.data(), length + 1);
    return win32::FromWide(buffer.c_str(), static_cast<std::size_t>(length));
}

// GetClassNameA truncates a longer name to fit the 64 bytes and terminates it; the only name
// compared against is "Edit".
std::string ClassOf(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

// The captions of a window: its title and every child's but the edit boxes'
// (which show the person's data).
std::vector<std::u16string> Captions(HWND window) {
    // The title comes first, then the children in the order GW_CHILD and GW_HWNDNEXT walk them;
    // hidden children are skipped, so a collapsed panel's captions are not counted.
    std::vector<std::u16string> texts{TextOf(window)};
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (ClassOf(c) != "Edit" && IsWindowVisible(c)) texts.push_back(TextOf(c));
    return texts;
}

// One menu entry as read back: its text, whether it carries a check mark, and the entries of its
// pop-up, read the same way.
struct MenuItem {
    std::u16string text;
    bool checked = false;
    std::vector<MenuItem> submenu;
};

// Reads a menu by position and recurses into each pop-up. An entry with neither text nor a
// submenu, such as a separator, is dropped, so every count the tests expect leaves separators out.
// Text is cut at 255 characters.
std::vector<MenuItem> Items(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
        MenuItem item{win32::FromWide(text, wcslen(text)), (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) != 0, {}};
        if (HMENU sub = GetSubMenu(menu, i)) item.submenu = Items(sub);
        if (!item.text.empty() || !item.submenu.empty()) items.push_back(std::move(item));
    }
    return items;
}

// The items of the pop-up menu that opens while `open` runs, read while it
// shows and then dismissed.
std::vector<MenuItem>* g_read = nullptr;
// Runs on a thread timer while `open` is held in the menu's modal loop, which dispatches the
// timer. Until a visible pop-up exists it returns and waits for the next tick. It then asks the
// pop-up for its menu and reads it into *g_read. Clearing g_read and killing the timer make it
// read only once, and EndMenu closes the menu so the call inside `open` returns.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!g_read || !popup || !IsWindowVisible(popup)) return;
    constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
    *g_read = Items(reinterpret_cast<HMENU>(SendMessageW(popup, kGetMenu, 0, 0)));
    g_read = nullptr;
    KillTimer(nullptr, timer);
    EndMenu();
}

// Points the timer callback at a local vector, starts a 20 ms timer and runs `open`. Afterwards it
// kills the timer again and clears g_read, so a menu that never showed leaves `items` empty and no
// pointer to the finished call remains.
template <class Open>
std::vector<MenuItem> MenuOpenedBy(Open open) {
    std::vector<MenuItem> items;
    g_read = &items;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, ReadOpenMenu);
    open();
    KillTimer(nullptr, timer);
    g_read = nullptr;
    return items;
}

// Sends the button's down and up messages straight to the control at the centre of its client
// area, bypassing the input queue; for a client area of 100 x 20 the point is (50, 10).
void Click(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(control, WM_LBUTTONUP, 0, middle);
}

class NativeLanguageTest : public ::testing::Test {
protected:
    // Deleting the settings key keeps a code page saved by an earlier test from being restored.
    // Code page 1252 is the start every test expects, and platform calls go to the recording
    // desktop.
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, winapp::kSettingsKey);
        platform::SetAnsiCodePage(1252);
        platform::SetDesktop(&desktop);
    }
    // The language is set before the window is built, so the controls are created with its
    // captions. The code page menu and the tooltips attach before Show, and the tooltip's handle
    // is kept so the tests can query it.
    void Open(win32::UiLanguage language) {
        win32::SetUiLanguage(language);
        window = std::make_unique<win32::NativeWindow>(dialog, nullptr);
        winapp::AttachCodePageMenu(*window);
        tooltip = winapp::AttachCaptionTooltips(*window);
        window->Show();
        hwnd = window->Handle();
        ASSERT_NE(hwnd, nullptr);
        // Everything shows: the encoding panel is open (a dialog shown
        // again keeps it open).
        if (!IsWindowVisible(Item(IDC_ANSI_GROUP))) Click(Item(IDC_ENCODING_PANEL));
        ASSERT_TRUE(IsWindowVisible(Item(IDC_ANSI_GROUP)));
    }
    // The window is destroyed before the desktop is unhooked. Chinese is restored because the
    // other tests read the window in it.
    void TearDown() override {
        window.reset();
        platform::SetDesktop(nullptr);
        win32::SetUiLanguage(win32::UiLanguage::Chinese);
        // The prefix is shared with the other window tests.
        RegDeleteTreeW(HKEY_CURRENT_USER, winapp::kSettingsKey);
    }
    HWND Item(int id) const { return GetDlgItem(hwnd, id); }
    // Opens the dialog's context menu on the ANSI group's caption.
    std::vector<MenuItem> AnsiGroupMenu() {
        RECT group{};
        GetWindowRect(Item(IDC_ANSI_GROUP), &group);
        // The point is horizontally centred and two pixels below the group box's top edge, on its
        // caption line, in screen coordinates as WM_CONTEXTMENU carries them.
        const LPARAM at = MAKELPARAM((group.left + group.right) / 2, group.top + 2);
        return MenuOpenedBy([&] { SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), at); });
    }

    platform::RecordingDesktop desktop;
    CBitwrightDlg dialog;
    std::unique_ptr<win32::NativeWindow> window;
    HWND hwnd = nullptr;
    HWND tooltip = nullptr;
};

TEST_F(NativeLanguageTest, EnglishWindowMenusAndAboutBoxShowNoChinese) {
    Open(win32::UiLanguage::English);
    // Every text that contains CJK characters is collected, so one failure lists them all instead
    // of stopping at the first.
    std::vector<std::u16string> chinese;
    const auto check = [&](const std::u16string& text) {
        if (HasCjk(text)) chinese.push_back(text);
    };
    const std::vector<std::u16string> captions = Captions(hwnd);
    // More than 40 captions shows that the panel's children were open and read.
    EXPECT_GT(captions.size(), 40u);
    for (const auto& text : captions) check(text);
    EXPECT_EQ(TextOf(Item(IDC_ANSI_GROUP)).empty(), false);

    // The system menu's own item.
    std::vector<MenuItem> system = Items(GetSystemMenu(hwnd, FALSE));
    ASSERT_FALSE(system.empty());
    // The program's entry is the last one in the system menu.
    EXPECT_EQ(system.back().text, u"&About Bitwright...");
    for (const MenuItem& item : system) check(item.text);

    // The edit boxes' menu, and the dialog's over the ANSI group with its
    // code pages.
    HWND hex = Item(IDC_HEX);
    RECT box{};
    GetWindowRect(hex, &box);
    // The edit box's own context menu, opened just inside its top left corner.
    const std::vector<MenuItem> edit = MenuOpenedBy(
        [&] { SendMessageW(hex, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hex), MAKELPARAM(box.left + 2, box.top + 2)); });
    // Seven entries, once separators are dropped.
    ASSERT_EQ(edit.size(), 7u);
    EXPECT_EQ(edit.front().text, u"&Undo");
    EXPECT_EQ(edit.back().text, u"Select &All");
    const std::vector<MenuItem> group = AnsiGroupMenu();
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].text, u"&About Bitwright...");
    EXPECT_EQ(group[1].text, u"ANSI code &page");
    // Exactly one code page is checked: 1252, set in SetUp.
    ASSERT_EQ(group[1].submenu.size(), 14u);
    EXPECT_EQ(group[1].submenu.front().text, u"874 Thai");
    for (const MenuItem& item : group[1].submenu) {
        check(item.text);
        EXPECT_EQ(item.checked, item.text == u"1252 Western European") << platform::Narrow(item.text);
    }
    for (const auto& menu : {edit, group})
        for (const MenuItem& item : menu) check(item.text);

    CAboutDlg about;
    // The About box is owned by the main window, and its title carries the version.
    win32::NativeWindow aboutWindow(about, hwnd);
    aboutWindow.Show();
    EXPECT_EQ(TextOf(aboutWindow.Handle()), u"About Bitwright v1.8.3.1");
    for (const auto& text : Captions(aboutWindow.Handle())) check(text);

    std::string list;
    // The offending texts are narrowed and joined, one per line, into the failure message.
    for (const auto& text : chinese) list += platform::Narrow(text) + "\n";
    EXPECT_TRUE(chinese.empty()) << list;
}

TEST_F(NativeLanguageTest, ShortEnglishCaptionsHaveTheirWordsInTooltips) {
    Open(win32::UiLanguage::English);
    ASSERT_NE(tooltip, nullptr);
    // TTM_GETTOOLINFOW finds the tool registered with the dialog as its owner and the control's
    // handle as its ID, and returns 0 when there is none, giving an empty text. lpszText is
    // pointed at the local buffer again before TTM_GETTEXTW so that the text lands there; 256 is
    // the buffer's size in characters.
    const auto tip = [&](int id) {
        wchar_t text[256] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = hwnd;
        tool.uId = reinterpret_cast<UINT_PTR>(Item(id));
        tool.lpszText = text;
        if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return std::u16string();
        tool.lpszText = text;
        SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return win32::FromWide(text, wcslen(text));
    };
    EXPECT_EQ(tip(IDC_ENCODING_PANEL), u"Show the text and its encodings");
    EXPECT_EQ(tip(IDC_BIG_ENDIAN), u"Big-endian");
    EXPECT_EQ(tip(IDC_UNIT32), u"32-bit units");
    EXPECT_EQ(tip(IDC_SHIFT_RADIO), u"Shift by this many bits");
    EXPECT_EQ(tip(IDC_MD5_16), u"16 hex digits (the middle half)");
    EXPECT_EQ(tip(IDC_CRC64), u"CRC-64");
    // Whole captions need none.
    EXPECT_EQ(tip(IDC_SHIFT_LEFT), u"");
}

TEST_F(NativeLanguageTest, EnglishCaptionsTooLongForTheirControlsFit) {
    // The planned width is the template's dialog units mapped to pixels by the dialog model. The
    // shown width comes from the real control, whose screen rectangle MapWindowPoints turns into
    // client coordinates (two points: the rectangle's corners). The control must also end inside
    // the client area.
    const auto widths = [&](int id) {
        const platform::ControlTemplate& t = dialog.GetDlgItem(id)->Template();
        const platform::Rect planned = dialog.MapDialogRect({t.x, t.y, t.x + t.width, t.y + t.height});
        RECT shown{};
        GetWindowRect(Item(id), &shown);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&shown), 2);
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_LE(shown.right, client.right);
        return std::make_pair(planned.Width(), static_cast<int>(shown.right - shown.left));
    };
    // "Reverse" in a button made for two characters takes a smaller font.
    const auto fontHeight = [&](int id) {
        LOGFONTW look{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Item(id), WM_GETFONT, 0, 0)), sizeof look, &look);
        // lfHeight may be negative when it gives the character height, hence the absolute value.
        return std::abs(look.lfHeight);
    };
    // Whether the check box's caption fits beside its mark, in its own font.
    const auto captionFits = [&](int id) {
        HWND box = Item(id);
        HDC dc = GetDC(box);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        wchar_t caption[64] = {};
        GetWindowTextW(box, caption, 64);
        SIZE text{};
        GetTextExtentPoint32W(dc, caption, static_cast<int>(wcslen(caption)), &text);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        RECT r{};
        GetClientRect(box, &r);
        // The room for the caption is the client width less the check mark and a 3-pixel gap. For
        // example, a mark of 13, the gap of 3 and text 30 wide need a client width of at least 46.
        return GetSystemMetrics(SM_CXMENUCHECK) + 3 + text.cx <= r.right;
    };
    Open(win32::UiLanguage::English);
    // "Text" has the room of two Chinese characters at the window's edge: it
    // widens or takes a smaller font, but shows whole.
    const auto [planned, shown] = widths(IDC_ENCODING_PANEL);
    EXPECT_GE(shown, planned);
    EXPECT_TRUE(captionFits(IDC_ENCODING_PANEL));
    EXPECT_LT(fontHeight(IDC_REVERSE), fontHeight(IDC_CLEAR));
    // The first window is destroyed before the Chinese one opens.
    window.reset();
    Open(win32::UiLanguage::Chinese);
    // The Chinese captions fit the template's room as it is (a pixel of
    // rounding aside).
    const auto [plannedZh, shownZh] = widths(IDC_ENCODING_PANEL);
    EXPECT_NEAR(shownZh, plannedZh, 1);
    EXPECT_TRUE(captionFits(IDC_ENCODING_PANEL));
    EXPECT_EQ(fontHeight(IDC_REVERSE), fontHeight(IDC_CLEAR));
}

TEST_F(NativeLanguageTest, ChineseMenusAreTheProgramsOwnTexts) {
    Open(win32::UiLanguage::Chinese);
    // The Chinese captions are the full words.
    EXPECT_EQ(tooltip, nullptr);
    const std::vector<MenuItem> group = AnsiGroupMenu();
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].text, u"关于 Bitwright(&A)...");
    EXPECT_EQ(group[1].text, u"ANSI 代码页(&N)");
    ASSERT_EQ(group[1].submenu.size(), 14u);
    // The third code page entry, named in Chinese.
    EXPECT_EQ(group[1].submenu[2].text, u"936 简体中文 (GBK)");
    // Elsewhere than over the group, no code pages.
    RECT hexBox{};
    GetWindowRect(Item(IDC_HEX), &hexBox);
    const std::vector<MenuItem> edit = MenuOpenedBy([&] {
        SendMessageW(Item(IDC_HEX), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(IDC_HEX)),
                     MAKELPARAM(hexBox.left + 2, hexBox.top + 2));
    });
    ASSERT_EQ(edit.size(), 7u);
    EXPECT_EQ(edit[1].text, u"重做(&R)");
}

// The tooltip the mouse brings up resting at `at` (screen) over `target`,
// which gets the move as the system would send it: its text, or nothing
// when none shows within a generous while.
std::u16string TooltipShownAt(HWND target, POINT at) {
    // The real cursor is moved as well, so that the tooltip's own checks of where the mouse is
    // agree with the move sent to the target. The loop then dispatches the thread's messages, so
    // the tooltip's timers can fire. Every 20 ms, for up to 10 seconds, it looks among the
    // thread's windows for a visible one of the tooltips class, stopping the enumeration at the
    // first by returning FALSE. It reads that window's text as the tip.
    SetCursorPos(at.x, at.y);
    POINT client = at;
    ScreenToClient(target, &client);
    SendMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    const DWORD until = GetTickCount() + 10000;
    while (GetTickCount() < until) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        HWND shown = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM found) {
                wchar_t name[64] = {};
                GetClassNameW(w, name, 64);
                if (wcscmp(name, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(w)) return TRUE;
                *reinterpret_cast<HWND*>(found) = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&shown));
        if (shown) return TextOf(shown);
        Sleep(20);
    }
    return u"";
}

TEST_F(NativeLanguageTest, TooltipsShowWhereTheMouseRests) {
    Open(win32::UiLanguage::English);
    // A control's own: the mouse's moves over it reach its tooltip.
    RECT r{};
    GetWindowRect(Item(IDC_BIG_ENDIAN), &r);
    // The mouse rests at the centre of the check box, so the move goes to the control itself.
    EXPECT_EQ(TooltipShownAt(Item(IDC_BIG_ENDIAN), {(r.left + r.right) / 2, (r.top + r.bottom) / 2}), u"Big-endian");
    // The ANSI group's, on the window under the group's caption.
    GetWindowRect(Item(IDC_ANSI_GROUP), &r);
    // Three pixels below the group's top edge, on its caption, and sent to the main window, which
    // the comment above names as the receiver.
    EXPECT_EQ(TooltipShownAt(hwnd, {(r.left + r.right) / 2, r.top + 3}),
              u"ANSI code page: 1252 Western European");
}

TEST_F(NativeLanguageTest, ChosenCodePageConvertsTheTextAgainAndIsKeptForTheNextRun) {
    // Set before Open, so the window starts in code page 936.
    platform::SetAnsiCodePage(936);
    Open(win32::UiLanguage::English);
    HWND text = Item(IDC_TEXT);
    // The click gives the text box the focus, so the typed characters go to it.
    Click(text);
    ASSERT_EQ(GetFocus(), text);
    // Each UTF-16 unit is sent as a character with a repeat count of 1.
    for (const char16_t c : std::u16string(u"中文")) SendMessageW(text, WM_CHAR, c, 1);
    ASSERT_EQ(TextOf(Item(IDC_ANSI)), u"D0D6,  C4CE,  ");
    // What the group's tooltip asks for as it shows.
    const auto groupTip = [&] {
        // Sends the notification the tooltip sends before it shows, with the group's ID as the
        // sender, and reads back the text the dialog puts in lpszText; if none is set, the result
        // is empty.
        NMTTDISPINFOW info{};
        info.hdr.idFrom = IDC_ANSI_GROUP;
        info.hdr.code = TTN_GETDISPINFOW;
        SendMessageW(hwnd, WM_NOTIFY, IDC_ANSI_GROUP, reinterpret_cast<LPARAM>(&info));
        return info.lpszText ? win32::FromWide(info.lpszText, wcslen(info.lpszText)) : std::u16string();
    };
    EXPECT_EQ(groupTip(), u"ANSI code page: 936 Simplified Chinese (GBK)");

    // After switching to 1252, the Unicode text in the box is unchanged, but neither character has
    // a byte in 1252, so each converts to 3F.
    winapp::ChooseCodePage(*window, 1252);
    EXPECT_EQ(groupTip(), u"ANSI code page: 1252 Western European");
    EXPECT_EQ(platform::GetACP(), 1252u);
    EXPECT_EQ(TextOf(text), u"中文");
    EXPECT_EQ(TextOf(Item(IDC_ANSI)), u"3F,  3F,  ");
    // The last entry of the group's menu is the code page submenu; only 1252 may be checked.
    for (const MenuItem& item : AnsiGroupMenu().back().submenu)
        EXPECT_EQ(item.checked, item.text == u"1252 Western European") << platform::Narrow(item.text);

    // The next run starts with it, from the registry.
    DWORD kept = 0;
    DWORD size = sizeof kept;
    // The choice is stored as a REG_DWORD under the settings key, where the next run reads it.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, winapp::kSettingsKey, winapp::kCodePageValue, RRF_RT_REG_DWORD, nullptr,
                           &kept, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(kept, 1252u);
    EXPECT_EQ(winapp::SavedAnsiCodePage(), 1252u);
}

TEST_F(NativeLanguageTest, KeptValueThatNamesNoCodePageIsIgnoredAloud) {
    // SetUp deleted the key, so nothing is saved yet.
    EXPECT_EQ(winapp::SavedAnsiCodePage(), std::nullopt);
    win32::SetUiLanguage(win32::UiLanguage::English);
    for (const std::wstring bad : {L"abc", L"99999"}) {
        RegSetKeyValueW(HKEY_CURRENT_USER, winapp::kSettingsKey, winapp::kCodePageValue, REG_SZ, bad.c_str(),
                        static_cast<DWORD>((bad.size() + 1) * sizeof(wchar_t)));
        std::u16string ignored;
        // A non-numeric string and an out-of-range number are both rejected, and the reason is
        // written into the optional text argument.
        EXPECT_EQ(winapp::SavedAnsiCodePage(&ignored), std::nullopt);
        EXPECT_EQ(ignored, u"Ignored AnsiCodePage=" + win32::FromWide(bad.c_str(), bad.size()) +
                               u" in HKEY_CURRENT_USER\\Software\\Bitwright: not a supported code page.");
    }
    const DWORD unknown = 1200;
    // A DWORD outside the supported set is rejected as well.
    RegSetKeyValueW(HKEY_CURRENT_USER, winapp::kSettingsKey, winapp::kCodePageValue, REG_DWORD, &unknown, sizeof unknown);
    EXPECT_EQ(winapp::SavedAnsiCodePage(), std::nullopt);
    // A numeric string is accepted: 8 bytes are "936" and its terminator in UTF-16.
    RegSetKeyValueW(HKEY_CURRENT_USER, winapp::kSettingsKey, winapp::kCodePageValue, REG_SZ, L"936", 8);
    EXPECT_EQ(winapp::SavedAnsiCodePage(), 936u);
}

}  // namespace
