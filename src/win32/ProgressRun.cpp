#include "win32/ProgressRun.h"

#include <algorithm>
#include <system_error>
#include <thread>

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

HWND g_shown = nullptr;

}  // namespace

HWND ProgressRun::Shown() { return g_shown; }

void ProgressRun::Run() {
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker;
    try {
        worker = std::thread([&] {
            m_work.run();
            SetEvent(ended);
        });
    } catch (const std::system_error&) {
        m_work.run();
        CloseHandle(ended);
        return;
    }
    const bool ownerWasEnabled = m_owner && !EnableWindow(m_owner, FALSE);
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
            if (m_window && msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                Cancel();
                continue;
            }
            if (m_window && IsDialogMessageW(m_window, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (quit) Cancel();
        if (!m_window && std::chrono::steady_clock::now() - started >= kDelay) OpenWindow();
    }
    worker.join();
    CloseHandle(ended);
    if (ownerWasEnabled) EnableWindow(m_owner, TRUE);
    if (m_window) {
        DestroyWindow(m_window);
        g_shown = nullptr;
    }
    if (m_owner) SetActiveWindow(m_owner);
}

void ProgressRun::Cancel() {
    if (!m_cancelled) m_work.cancel();
    m_cancelled = true;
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
    constexpr int kWidth = 360;
    constexpr int kHeight = 120;
    RECT area{};
    if (m_owner) GetWindowRect(m_owner, &area);
    else SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const std::u16string title = Arg(UiText(u"正在计算 %1"), m_work.caption);
    m_window = CreateWindowExW(WS_EX_DLGMODALFRAME, kWindowClass, Wide(title),
                               WS_POPUP | WS_CAPTION | WS_SYSMENU, (area.left + area.right - kWidth) / 2,
                               (area.top + area.bottom - kHeight) / 2, kWidth, kHeight, m_owner, nullptr,
                               GetModuleHandleW(nullptr), this);
    if (!m_window) return;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    RECT client{};
    GetClientRect(m_window, &client);
    const int width = client.right - 20;
    HWND subject = CreateWindowExW(0, L"STATIC", Wide(m_work.subject), WS_CHILD | WS_VISIBLE | SS_PATHELLIPSIS, 10,
                                   10, width, 16, m_window, nullptr, nullptr, nullptr);
    m_bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 10, 32, width, 16, m_window, nullptr,
                            nullptr, nullptr);
    SendMessageW(m_bar, PBM_SETRANGE32, 0, kBarSteps);
    const std::u16string cancelText = UiText(m_cancelled ? u"正在取消…" : u"取消");
    HWND cancel = CreateWindowExW(0, L"BUTTON", Wide(cancelText), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                  client.right - 90, 56, 80, 24, m_window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCancelId)), nullptr, nullptr);
    for (HWND child : {subject, cancel}) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (m_cancelled) EnableWindow(cancel, FALSE);
    Update();
    SetTimer(m_window, kUpdateTimer, kUpdateMs, nullptr);
    ShowWindow(m_window, SW_SHOW);
    SetFocus(cancel);
    g_shown = m_window;
}

void ProgressRun::Update() {
    if (!m_bar || m_work.total == 0) return;
    const uint64_t done = m_work.done ? m_work.done() : 0;
    const auto step = static_cast<WPARAM>(std::min<uint64_t>(done, m_work.total) * kBarSteps / m_work.total);
    SendMessageW(m_bar, PBM_SETPOS, step, 0);
}

intptr_t ProgressRun::WindowProc(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam) {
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
            case WM_CLOSE: run->Cancel(); return 0;
            default: break;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32
