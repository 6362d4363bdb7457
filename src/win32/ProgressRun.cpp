/*
 * Runs work on a worker thread while this thread disables the owner and pumps messages until the
 * worker signals its end. Runs nest on a chain that CancelFor walks from the innermost outward.
 * Past kDelay a progress window opens; its timer refreshes the bar, and its Cancel button, Escape
 * or close box reach Cancel, which tells the work once. WindowProc finds its run by the pointer
 * stored at WM_NCCREATE.
 */
#include "win32/ProgressRun.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "win32/NativeFont.h"
#include "win32/NativeTranslation.h"
#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"BitwrightProgress";
constexpr int kCancelId = IDCANCEL;
constexpr int kBarSteps = 1000;
// How often the bar follows the work.
constexpr UINT kUpdateMs = 100;
constexpr UINT_PTR kUpdateTimer = 1;
// The window's size at 96 dpi, and its font's.
constexpr int kWidth = 360;
constexpr int kHeight = 120;
constexpr double kPoints = 9;

HWND g_shown = nullptr;
// The innermost run; each knows the one it runs inside of.
ProgressRun* g_running = nullptr;

}  // namespace

HWND ProgressRun::Shown() { return g_shown; }

// From the innermost run outward, every run owned by owner is cancelled; a null owner matches
// none.
void ProgressRun::CancelFor(HWND owner) {
    for (ProgressRun* run = g_running; run; run = run->m_outer)
        if (owner && run->m_owner == owner) run->Cancel();
}

void ProgressRun::Run() {
    // Manual-reset and unsignalled: the worker signals it when the work returns, and it stays
    // signalled for the wait below.
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker;
    try {
        worker = std::thread([&] {
            m_work.run();
            SetEvent(ended);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the work runs here, with no window, no pumping and no way to
        // cancel.
        m_work.run();
        CloseHandle(ended);
        return;
    }
    // Nonzero means the owner was already disabled, so this is true only when this run disabled
    // it, and only then is it enabled again.
    const bool ownerWasEnabled = m_owner && !EnableWindow(m_owner, FALSE);
    m_outer = g_running;
    g_running = this;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        const DWORD waited = MsgWaitForMultipleObjects(1, &ended, FALSE, kUpdateMs, QS_ALLINPUT);
        if (waited == WAIT_OBJECT_0) break;
        MSG msg;
        bool quit = false;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The session ends: stop the work rather than wait for all
                // of it, and leave the quit for the loop outside.
                PostQuitMessage(static_cast<int>(msg.wParam));
                quit = true;
                break;
            }
            // Escape is taken before IsDialogMessage, and only once the window shows; before that
            // it is dispatched like any key.
            if (m_window && msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                Cancel();
                continue;
            }
            if (m_window && IsDialogMessageW(m_window, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // The loop goes on waiting after a cancel, since the worker must end before it is joined.
        if (quit) Cancel();
        if (!m_window && std::chrono::steady_clock::now() - started >= kDelay) OpenWindow();
    }
    worker.join();
    g_running = m_outer;
    CloseHandle(ended);
    // The owner is enabled before the progress window is destroyed, so the activation leaving that
    // window can go to the owner.
    if (ownerWasEnabled) EnableWindow(m_owner, TRUE);
    if (m_window) {
        DestroyWindow(m_window);
        g_shown = nullptr;
    }
    if (m_owner) SetActiveWindow(m_owner);
}

void ProgressRun::Cancel() {
    // Button, Escape, close box and quit may each call this: the work is told only once.
    if (!m_cancelled) m_work.cancel();
    m_cancelled = true;
    // Before the window exists only the flag is set; OpenWindow reads it to create the button
    // already cancelled.
    if (!m_window) return;
    HWND button = GetDlgItem(m_window, kCancelId);
    SetWindowTextW(button, Wide(UiText(u"正在取消…")));
    EnableWindow(button, FALSE);
}

void ProgressRun::OpenWindow() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = reinterpret_cast<WNDPROC>(&ProgressRun::WindowProc);
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_WAIT);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kWindowClass;
        registered = RegisterClassExW(&wc) != 0;
    }
    // At the DPI of the owner's screen; the places follow in Layout.
    const unsigned dpi = m_owner ? GetDpiForWindow(m_owner) : GetDpiForSystem();
    // Base size scaled to the DPI, 96 when none is reported: at 144 dpi, 360 × 120 becomes 540 ×
    // 180.
    const int width = MulDiv(kWidth, static_cast<int>(dpi ? dpi : 96), 96);
    const int height = MulDiv(kHeight, static_cast<int>(dpi ? dpi : 96), 96);
    RECT area{};
    if (m_owner) GetWindowRect(m_owner, &area);
    else SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const std::u16string title = Arg(UiText(u"正在计算 %1"), m_work.caption);
    // Centred on the owner's window, or on the work area; this is passed as the creation parameter
    // that WindowProc stores at WM_NCCREATE.
    m_window = CreateWindowExW(WS_EX_DLGMODALFRAME, kWindowClass, Wide(title),
                               WS_POPUP | WS_CAPTION | WS_SYSMENU, (area.left + area.right - width) / 2,
                               (area.top + area.bottom - height) / 2, width, height, m_owner, nullptr,
                               GetModuleHandleW(nullptr), this);
    if (!m_window) return;
    m_subject = CreateWindowExW(0, L"STATIC", Wide(m_work.subject), WS_CHILD | WS_VISIBLE | SS_PATHELLIPSIS, 0, 0, 0,
                                0, m_window, nullptr, nullptr, nullptr);
    // Work of no known length (a wait on the system) moves the bar all the
    // same: it is alive.
    const DWORD barStyle = m_work.total == 0 ? PBS_MARQUEE : 0;
    m_bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | barStyle, 0, 0, 0, 0, m_window, nullptr,
                            nullptr, nullptr);
    SendMessageW(m_bar, PBM_SETRANGE32, 0, kBarSteps);
    if (barStyle) SendMessageW(m_bar, PBM_SETMARQUEE, TRUE, 0);
    const std::u16string cancelText = UiText(m_cancelled ? u"正在取消…" : u"取消");
    m_cancel = CreateWindowExW(0, L"BUTTON", Wide(cancelText), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                               0, 0, 0, 0, m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCancelId)), nullptr, nullptr);
    Layout(GetDpiForWindow(m_window));
    if (m_cancelled) EnableWindow(m_cancel, FALSE);
    Update();
    SetTimer(m_window, kUpdateTimer, kUpdateMs, nullptr);
    ShowWindow(m_window, SW_SHOW);
    SetFocus(m_cancel);
    g_shown = m_window;
}

void ProgressRun::Layout(unsigned dpi) {
    // The window's font (with its Chinese) at its DPI, and every place and
    // size in proportion, each line as tall as the font needs.
    if (!dpi) dpi = 96;
    // The new font is set on the children before the old one is released, so none is left holding
    // a deleted font.
    auto font = std::make_unique<NativeFont>(kPoints, dpi);
    for (HWND child : {m_subject, m_cancel})
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), TRUE);
    m_font = std::move(font);
    const auto px = [dpi](int at96) { return MulDiv(at96, static_cast<int>(dpi), 96); };
    // At 96 dpi with a BaseY of 15, line is 16, barTop 32, buttonTop 56, buttonHeight 24 and need
    // 90.
    const int line = std::max(px(16), m_font->BaseY());
    RECT client{};
    GetClientRect(m_window, &client);
    const int width = client.right - 2 * px(10);
    const int barTop = px(10) + line + px(6);
    const int buttonTop = barTop + px(16) + px(8);
    const int buttonHeight = std::max(px(24), m_font->BaseY() + px(8));
    SetWindowPos(m_subject, nullptr, px(10), px(10), width, line, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(m_bar, nullptr, px(10), barTop, width, px(16), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(m_cancel, nullptr, client.right - px(90), buttonTop, px(80), buttonHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A font taller than in proportion makes the window taller.
    const int need = buttonTop + buttonHeight + px(10);
    // The window only grows, by the shortfall of its client area.
    if (need > client.bottom) {
        RECT frame{};
        GetWindowRect(m_window, &frame);
        SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + need - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ProgressRun::Update() {
    if (!m_bar || m_work.total == 0) return;
    const uint64_t done = m_work.done ? m_work.done() : 0;
    // Done is clamped to the total, then scaled: 3 of 7 gives 3 × 1000 / 7 = 428.
    const auto step = static_cast<WPARAM>(std::min<uint64_t>(done, m_work.total) * kBarSteps / m_work.total);
    SendMessageW(m_bar, PBM_SETPOS, step, 0);
}

intptr_t ProgressRun::WindowProc(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam) {
    // The run pointer is stored at the first message that carries it; messages before it find none
    // and go to DefWindowProcW.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* run = reinterpret_cast<ProgressRun*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (run) {
        switch (message) {
            case WM_TIMER: run->Update(); return 0;
            case WM_COMMAND:
                if (LOWORD(wParam) == kCancelId) run->Cancel();
                return 0;
            // The close box cancels instead of closing; Run destroys the window once the work has
            // ended.
            case WM_CLOSE: run->Cancel(); return 0;
            case WM_DPICHANGED: {
                const auto* suggested = reinterpret_cast<const RECT*>(lParam);
                SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                             suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
                // The new DPI comes from wParam; the suggested rectangle was applied first, so
                // Layout reads the new client size.
                run->Layout(LOWORD(wParam));
                return 0;
            }
            default: break;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32
