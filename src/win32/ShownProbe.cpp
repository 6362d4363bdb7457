#include "win32/ShownProbe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

HHOOK g_hook = nullptr;
bool g_painted = false;  // a shown top-level window has had its paint

bool IsShownTopLevel(HWND hwnd) { return hwnd && GetAncestor(hwnd, GA_ROOT) == hwnd && IsWindowVisible(hwnd); }

void ReportAndExit() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    char line[64];
    const int length = std::snprintf(
        line, sizeof line, "shown %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
    std::_Exit(0);
}

// Sees each message as the thread's loop takes it, before it is handled.
// Paints come last, when nothing else waits: after each, a posted message
// brings the loop back here, and when no window is left to paint, the first
// frame is complete.
LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        if (msg.message == WM_PAINT) {
            if (IsShownTopLevel(msg.hwnd)) g_painted = true;
            PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        } else if (g_painted && !(HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT)) {
            ReportAndExit();
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

void ExitWhenShown() { g_hook = SetWindowsHookExW(WH_GETMESSAGE, OnMessage, nullptr, GetCurrentThreadId()); }

}  // namespace win32
