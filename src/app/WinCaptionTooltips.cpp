/*
 * In an English window, gives each dialog control that has a full English caption a tooltip that
 * shows it. One tooltip window is made for the first control that needs one, and the window relays
 * its mouse messages to it. Each control then becomes a tool keyed by its own handle.
 */
#include "app/WinCaptionTooltips.h"

#include <string>

#include "app/CaptionsInFull.h"
#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "win32/NativeTranslation.h"
#include "win32/NativeWindow.h"
#include "win32/SystemHeaders.h"

namespace winapp {

HWND AttachCaptionTooltips(win32::NativeWindow& window) {
    // Checked first, so in Chinese no tooltip window is ever created.
    if (win32::CurrentUiLanguage() != win32::UiLanguage::English) return nullptr;
    const int dialogId = window.Dialog().Template().id;
    HWND tooltip = nullptr;
    for (const auto& control : window.Dialog().Controls()) {
        const int id = control->GetDlgCtrlID();
        const std::u16string words(app::EnglishCaptionInFull(dialogId, id));
        HWND hwnd = window.ControlWindow(id);
        // A control with no full caption, or with no window of its own, is skipped; if every
        // control is skipped, null comes back.
        if (words.empty() || !hwnd) continue;
        if (!tooltip) {
            // Owned by the window, it goes when the window goes.
            tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window.Handle(),
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
            // Creation fails before any tool has been added, so returning here leaves nothing
            // half-made.
            if (!tooltip) return nullptr;
            window.RelayMouseTo(tooltip);
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // With TTF_IDISHWND, uId is the control's handle, so the tool covers that control without
        // needing a rectangle.
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = window.Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
        tool.lpszText = const_cast<wchar_t*>(win32::Wide(words));
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return tooltip;
}

}  // namespace winapp
