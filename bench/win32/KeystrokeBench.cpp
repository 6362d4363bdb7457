// One keystroke in the Windows program's text box holding a long text, in
// the real window: the time from the key message to the last of the
// code-unit boxes (UTF-16, ANSI, UTF-8) written, median of several
// keystrokes at the end of the text. The text is pasted with Ctrl+V, as one
// long paragraph and again cut into lines by "\r\n", as a log comes.
// Arguments give the lengths, measured in turn (100,000 characters unless
// told); a length whose paste and keystrokes take longer than a limit ends
// the run with a line that says so.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "../SampleText.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/Desktop.h"
#include "win32/NativeWindow.h"
#include "win32/SystemHeaders.h"
#include "win32/Win32Desktop.h"

namespace {

using Clock = std::chrono::steady_clock;

std::size_t g_chars = 0;
constexpr DWORD kLimitMs = 180000;
constexpr int kWarmUp = 2;
constexpr int kRuns = 11;
constexpr std::array<int, 3> kCodeUnitBoxes = {IDC_UNICODE, IDC_ANSI, IDC_UTF8};

// When each watched box was last written, after the box took the text.
std::array<Clock::time_point, kCodeUnitBoxes.size()> g_written;

// The boxes' procedures under the watch. By their window procedure, not
// the common controls' subclass chain, whose every message costs a trip to
// the Wine server: the watch must not slow what it times.
std::array<WNDPROC, kCodeUnitBoxes.size()> g_watched{};

LRESULT CALLBACK WatchWrites(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::size_t index = 0;
    while (index + 1 < kCodeUnitBoxes.size() && kCodeUnitBoxes[index] != GetDlgCtrlID(hwnd)) ++index;
    const LRESULT result = CallWindowProcW(g_watched[index], hwnd, message, wParam, lParam);
    if (message == WM_SETTEXT || message == EM_REPLACESEL) g_written[index] = Clock::now();
    return result;
}

void ProcessPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Click(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(control, WM_LBUTTONUP, 0, middle);
    ProcessPending();
}

bool PutOnClipboard(const std::u16string& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    if (data) {
        auto* chars = static_cast<char16_t*>(GlobalLock(data));
        std::copy(text.begin(), text.end(), chars);
        chars[text.size()] = u'\0';
        GlobalUnlock(data);
        if (!SetClipboardData(CF_UNICODETEXT, data)) GlobalFree(data);
    }
    CloseClipboard();
    return data != nullptr;
}

// A key as the window gets it from the system: the key, then its character.
void TypeKey(HWND box, UINT vk, wchar_t c) {
    SendMessageW(box, WM_KEYDOWN, vk, 1);
    if (c) SendMessageW(box, WM_CHAR, c, 1);
    SendMessageW(box, WM_KEYUP, vk, 0xC0000001);
}

void Paste(HWND box) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    TypeKey(box, 'V', 0x16);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

// The median milliseconds of one keystroke; nothing when the window could
// not be set up or a keystroke left a box unwritten.
std::optional<double> MeasureKeystroke(bool lineBreaks) {
    CBitwrightDlg dialog;
    win32::NativeWindow window(dialog, nullptr);
    window.Show();
    ProcessPending();
    HWND hwnd = window.Handle();
    Click(GetDlgItem(hwnd, IDC_ENCODING_PANEL));
    HWND text = GetDlgItem(hwnd, IDC_TEXT);
    Click(text);
    if (!PutOnClipboard(bench::LogText<std::u16string>(g_chars, lineBreaks))) return std::nullopt;
    const auto pasteStart = Clock::now();
    Paste(GetFocus());
    ProcessPending();
    std::printf("  the paste: %.0f ms\n", std::chrono::duration<double, std::milli>(Clock::now() - pasteStart).count());
    if (GetFocus() != text || GetWindowTextLengthW(text) != static_cast<int>(g_chars)) {
        std::fprintf(stderr, "keystroke-bench: the text box holds %d characters, not %zu\n",
                     GetWindowTextLengthW(text), g_chars);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kCodeUnitBoxes.size(); ++i)
        g_watched[i] = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(GetDlgItem(hwnd, kCodeUnitBoxes[i]), GWLP_WNDPROC,
                                                                   reinterpret_cast<LONG_PTR>(&WatchWrites)));

    std::vector<double> ms;
    bool allWritten = true;
    for (int run = 0; run < kWarmUp + kRuns && allWritten; ++run) {
        const auto start = Clock::now();
        g_written.fill(start);
        TypeKey(text, 'X', L'x');
        const Clock::time_point last = *std::max_element(g_written.begin(), g_written.end());
        allWritten = std::all_of(g_written.begin(), g_written.end(), [&](Clock::time_point t) { return t > start; });
        if (run >= kWarmUp) ms.push_back(std::chrono::duration<double, std::milli>(last - start).count());
        // The paints and whatever the keystroke posted, before the next one.
        ProcessPending();
    }
    for (std::size_t i = 0; i < kCodeUnitBoxes.size(); ++i)
        SetWindowLongPtrW(GetDlgItem(hwnd, kCodeUnitBoxes[i]), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_watched[i]));
    if (!allWritten) {
        std::fprintf(stderr, "keystroke-bench: a keystroke left a code-unit box unwritten\n");
        return std::nullopt;
    }
    std::printf("  runs (ms):");
    for (double m : ms) std::printf(" %.2f", m);
    std::printf("\n");
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Ends the process when one length's measurement runs past the limit: under
// Wine, the time grows faster than the text.
DWORD WINAPI Watchdog(void* done) {
    if (WaitForSingleObject(static_cast<HANDLE>(done), kLimitMs) == WAIT_OBJECT_0) return 0;
    std::printf("keystroke, text box of %zu characters: not measured, it took more than %lu s\n", g_chars,
                kLimitMs / 1000);
    std::fflush(stdout);
    std::_Exit(2);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::size_t> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(static_cast<std::size_t>(_wtoi(argv[i])));
    if (lengths.empty()) lengths.push_back(100000);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    win32::Win32Desktop desktop;
    platform::SetDesktop(&desktop);
    int status = 0;
    for (const std::size_t chars : lengths) {
        g_chars = chars;
        HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, done, 0, nullptr);
        for (const bool lineBreaks : {false, true}) {
            const char* shape = lineBreaks ? "with line breaks" : "one paragraph";
            std::printf("keystroke, text box of %zu characters, %s:\n", chars, shape);
            std::fflush(stdout);
            if (const std::optional<double> median = MeasureKeystroke(lineBreaks)) {
                std::printf("keystroke to the code-unit boxes written, %zu characters, %s: %.2f ms (median of %d)\n",
                            chars, shape, *median, kRuns);
            } else {
                status = 1;
            }
            std::fflush(stdout);
        }
        SetEvent(done);
        WaitForSingleObject(watchdog, INFINITE);
        CloseHandle(watchdog);
        CloseHandle(done);
    }
    platform::SetDesktop(nullptr);
    return status;
}
