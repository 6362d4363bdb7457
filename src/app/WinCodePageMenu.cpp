/*
 * Adds the ANSI code page choice to the native main window: a tooltip over the ANSI group, a
 * submenu in context menus opened over that group, and a registry value that keeps the choice.
 * AttachCodePageMenu installs the tooltip and the menu addition. Each menu item calls
 * ChooseCodePage, which saves the choice, switches the process's ANSI page and then makes the
 * dialog convert its text again as if it had been edited. SavedAnsiCodePage reads the value back
 * at start-up and accepts either a DWORD or a string of digits.
 */
#include "app/WinCodePageMenu.h"

#include <cstring>
#include <string>

#include "app/AnsiCodePageList.h"
#include "dialog/Resource.h"
#include "platform/CDialogEx.h"
#include "platform/CodePage.h"
#include "platform/WideText.h"
#include "platform/WinTypes.h"

namespace {
// Named before the system's headers make EN_CHANGE a macro.
constexpr int kTextChanged = platform::EN_CHANGE;
}  // namespace

#include "win32/NativeTranslation.h"
#include "win32/NativeWindow.h"
#include "win32/PopupMenu.h"
#include "win32/SystemHeaders.h"

namespace winapp {

using win32::UiText;

namespace {

std::u16string Number(unsigned n) { return platform::Widen(std::to_string(n)); }

// The group's control id doubles as the tool's id, so the notification handler can recognise the
// group's tool by idFrom.
constexpr UINT_PTR kGroupTip = IDC_ANSI_GROUP;

// The group's place in the window, where its tooltip shows.
RECT GroupRect(HWND window, HWND group) {
    RECT r{};
    GetWindowRect(group, &r);
    // GetWindowRect gives screen coordinates; mapping both corners into the window's client space
    // gives the rectangle a tool needs.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The main window's messages for the group's tooltip: its text when it is
// about to show (so it names the code page in use then), and its place
// when the window's layout changes.
bool TipMessage(HWND window, HWND tooltip, unsigned message, intptr_t lParam, intptr_t& result) {
    if (message == WM_NOTIFY) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        if (info->hdr.code == TTN_GETDISPINFOW && info->hdr.idFrom == kGroupTip) {
            // Static because the tooltip reads lpszText after this handler returns, and a local
            // string would be gone by then.
            static std::u16string text;
            HWND group = GetDlgItem(window, IDC_ANSI_GROUP);
            // A hidden or missing group gets an empty text, so the tip has nothing to show.
            text = group && IsWindowVisible(group) ? InUseText() : std::u16string();
            info->lpszText = const_cast<wchar_t*>(win32::Wide(text));
            result = 0;
            return true;
        }
    }
    // The tool's rectangle is fixed in client coordinates, so it is recomputed after every resize;
    // otherwise the tip would show where the group used to be.
    if (message == WM_SIZE && IsWindow(tooltip)) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uId = kGroupTip;
        tool.rect = GroupRect(window, GetDlgItem(window, IDC_ANSI_GROUP));
        SendMessageW(tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Returning false even after handling WM_SIZE lets the window process that message itself as
    // well.
    return false;
}

void AddGroupTooltip(win32::NativeWindow& window) {
    HWND group = window.ControlWindow(IDC_ANSI_GROUP);
    if (!group) return;
    // Owned by the window, it goes when the window goes.
    HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window.Handle(), nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    if (!tooltip) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window.Handle();
    tool.uId = kGroupTip;
    tool.rect = GroupRect(window.Handle(), group);
    // The tooltip then asks for its text through TTN_GETDISPINFOW each time it shows, so the page
    // it names is always the one in use at that moment.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    window.RelayMouseTo(tooltip);
    window.AddMessageHook([hwnd = window.Handle(), tooltip](unsigned message, uintptr_t, intptr_t lParam,
                                                            intptr_t& result) {
        return TipMessage(hwnd, tooltip, message, lParam, result);
    });
}

bool OverAnsiGroup(const win32::NativeWindow& window, int x, int y) {
    HWND group = window.ControlWindow(IDC_ANSI_GROUP);
    RECT r{};
    // The point is compared with the group's rectangle in screen coordinates; a hidden group never
    // matches, so the submenu is not offered over it.
    return group && IsWindowVisible(group) && GetWindowRect(group, &r) && PtInRect(&r, POINT{x, y});
}

}  // namespace

std::u16string CodePageTitle(unsigned codePage) {
    for (const app::AnsiCodePageName& page : app::kAnsiCodePages)
        if (page.number == codePage) return Number(codePage) + u" " + UiText(platform::Widen(page.name));
    return Number(codePage);
}

std::u16string InUseText() { return win32::Arg(UiText(u"ANSI 代码页：%1"), CodePageTitle(platform::GetACP())); }

void AttachCodePageMenu(win32::NativeWindow& window) {
    AddGroupTooltip(window);
    window.SetMenuAddition([&window](win32::PopupMenu& menu, int x, int y) {
        if (!OverAnsiGroup(window, x, y)) return;
        menu.AddSeparator();
        win32::PopupMenu& pages = menu.AddSubmenu(UiText(u"ANSI 代码页(&N)"));
        for (const app::AnsiCodePageName& page : app::kAnsiCodePages) {
            const unsigned number = page.number;
            // Each item captures its own number by value, and only the page in use is checked.
            pages.AddItem(CodePageTitle(number), [&window, number] { ChooseCodePage(window, number); }, true,
                          number == platform::GetACP());
        }
    });
}

void ChooseCodePage(win32::NativeWindow& window, unsigned codePage) {
    SaveAnsiCodePage(codePage);
    // Saved even when the page is already in use, so the registry records the choice; the text is
    // converted again only when the page actually changes.
    if (codePage == platform::GetACP()) return;
    platform::SetAnsiCodePage(codePage);
    platform::CDialogEx& dialog = window.Dialog();
    // Sends the dialog the same EN_CHANGE from the text box that typing produces, run on the
    // model's side, so the bytes are recomputed with the new page.
    window.RunOnModel([&dialog] { dialog.Notify(IDC_TEXT, kTextChanged); });
}

std::optional<unsigned> SavedAnsiCodePage(std::u16string* ignored) {
    DWORD type = 0;
    wchar_t data[64] = {};
    // One wide character is kept out of the size, and the buffer starts zeroed, so a string that
    // fills the rest still ends in a zero.
    DWORD size = sizeof data - sizeof(wchar_t);
    // Accepts a DWORD or a string only; a missing value, any other type, or a string too long for
    // the buffer makes the call fail, and nothing is returned.
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, kCodePageValue, RRF_RT_REG_DWORD | RRF_RT_REG_SZ, &type, data,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string shown;
    std::optional<unsigned> codePage;
    if (type == REG_DWORD) {
        DWORD value = 0;
        memcpy(&value, data, sizeof value);
        codePage = value;
        shown = Number(value);
    } else {
        // Written by hand as a string: its digits, and nothing else.
        shown = reinterpret_cast<const char16_t*>(data);
        std::size_t end = 0;
        const uint32_t value = platform::wcstoul(shown, &end, 10);
        bool digits = !shown.empty();
        for (const char16_t c : shown) digits = digits && c >= u'0' && c <= u'9';
        // Every character must be a digit, the parse must use all of them, and 0xFFFFFFFF is never
        // taken.
        if (digits && end == shown.size() && value != 0xFFFFFFFF) codePage = value;
    }
    // Either form must still name a page the converters know; otherwise the text as it was read
    // goes into the explanation.
    if (codePage && platform::IsCodePageKnown(*codePage)) return codePage;
    // A person who edited the value wants to hear why it had no effect.
    if (ignored) {
        *ignored = win32::Arg(
            win32::Arg(win32::Arg(UiText(u"忽略了 %1 中的 %2=%3：不是认识的代码页"),
                                  u"HKEY_CURRENT_USER\\" + win32::FromWide(kSettingsKey, wcslen(kSettingsKey))),
                       win32::FromWide(kCodePageValue, wcslen(kCodePageValue))),
            shown);
    }
    return std::nullopt;
}

void SaveAnsiCodePage(unsigned codePage) {
    const DWORD value = codePage;
    // Written as a DWORD, the form SavedAnsiCodePage reads without parsing.
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kCodePageValue, REG_DWORD, &value, sizeof value);
}

}  // namespace winapp
