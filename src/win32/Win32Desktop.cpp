#include "win32/Win32Desktop.h"

#include <cstring>
#include <cwchar>

#include "platform/CDialogEx.h"
#include "win32/NativeTranslation.h"
#include "win32/NativeWindow.h"
#include "win32/ProgressRun.h"
#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

HWND WindowOf(const platform::CDialogEx& dialog) {
    const NativeWindow* window = NativeWindow::Of(dialog);
    return window ? window->Handle() : nullptr;
}

// A filter's name in the window's language: "所有文件(*.*)" names its
// patterns after the words, which alone are translated.
std::u16string FilterName(const std::u16string& name) {
    const std::size_t bracket = name.rfind(u'(');
    if (bracket == 0 || bracket == std::u16string::npos || name.back() != u')') return UiText(name);
    std::u16string words = name.substr(0, bracket);
    while (!words.empty() && words.back() == u' ') words.pop_back();
    const std::u16string shown = UiText(words);
    if (shown == words) return name;
    return shown + u" " + name.substr(bracket);
}

// "name|patterns|name|patterns|" as the system's list of pairs, each part
// ended by a null and the list by another.
std::u16string FilterList(const std::u16string& filter) {
    std::u16string list;
    std::size_t from = 0;
    for (bool isName = true; from < filter.size(); isName = !isName) {
        std::size_t bar = filter.find(u'|', from);
        if (bar == std::u16string::npos) bar = filter.size();
        const std::u16string part = filter.substr(from, bar - from);
        if (part.empty()) break;
        list += isName ? FilterName(part) : part;
        list += u'\0';
        from = bar + 1;
    }
    list += u'\0';
    return list;
}

}  // namespace

void Win32Desktop::ShowBalloon(platform::CDialogEx& dialog, int controlId, const std::u16string& title,
                               const std::u16string& text, platform::BalloonIcon icon) {
    if (NativeWindow* window = NativeWindow::Of(dialog))
        window->ShowBalloon(controlId, UiText(title), UiText(text), icon);
}

int Win32Desktop::MessageBox(platform::CDialogEx& owner, const std::u16string& text, const std::u16string& caption,
                             platform::UINT type, const std::u16string& detail) {
    const std::u16string shown = detail.empty() ? UiText(text) : UiText(text) + u"\r\n\r\n" + UiText(detail);
    MessageBoxW(WindowOf(owner), Wide(shown), Wide(UiText(caption)), type);
    // The program's message boxes have one button.
    return IDOK;
}

bool Win32Desktop::SetClipboardText(const std::u16string& text) {
    if (!OpenClipboard(nullptr)) return false;
    bool placed = false;
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* chars = GlobalLock(memory)) {
            memcpy(chars, Wide(text), bytes);
            GlobalUnlock(memory);
            placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        // The clipboard owns the memory once it took it.
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

std::optional<std::u16string> Win32Desktop::OpenFileDialog(platform::CDialogEx& owner,
                                                            const std::u16string& filter) {
    const std::u16string filters = FilterList(filter);
    std::wstring path(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = WindowOf(owner);
    ofn.lpstrFilter = Wide(filters);
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = static_cast<DWORD>(path.size());
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // The file dialog's library comes when the dialog is first asked for,
    // from the system's folder only: loading it with the program costs
    // every start a good many milliseconds under Wine.
    static const auto open = [] {
        HMODULE library = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return library ? reinterpret_cast<decltype(&GetOpenFileNameW)>(
                             reinterpret_cast<void*>(GetProcAddress(library, "GetOpenFileNameW")))
                       : nullptr;
    }();
    if (!open || !open(&ofn)) return std::nullopt;
    return FromWide(path.c_str(), wcslen(path.c_str()));
}

bool Win32Desktop::StartCalculator() {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", L"calc.exe", nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

int Win32Desktop::RunModal(platform::CDialogEx& dialog) {
    // A dialog opened from another belongs to the window the person is
    // using: the innermost one run here, else the active one.
    HWND owner = m_modal.empty() ? GetActiveWindow() : m_modal.back()->Handle();
    NativeWindow window(dialog, owner);
    if (m_windowOpened) m_windowOpened(window);
    m_modal.push_back(&window);
    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    window.Show();
    window.Sync();
    MSG msg;
    while (!window.Finished()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The session ends: every loop ends, the outer ones too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner takes input again before this window goes, so that the
    // system hands the activation back to it.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    m_modal.pop_back();
    return dialog.IsEnded() ? dialog.EndResult() : IDCANCEL;
}

void Win32Desktop::RunWithProgress(platform::CDialogEx& owner, const platform::ProgressWork& work) {
    ProgressRun run(work, WindowOf(owner));
    run.Run();
}

void Win32Desktop::RunWaiting(platform::CDialogEx& owner, const platform::ProgressWork& work) {
    RunWithProgress(owner, work);
}

}  // namespace win32
