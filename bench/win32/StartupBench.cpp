// Start-up time of the Windows program against a bare Win32 dialog of the
// same controls: every control of the main template, each the system's own
// control of the same class and style at the same place, with the same
// font and the same common controls (the program's manifest), and nothing
// behind them (no model, no subclassing), which this benchmark builds
// itself with --bare-dialog. Each run is a fresh process that reports when
// its first frame was painted (the program with its hidden
// --exit-when-shown); the time runs from just before the process was
// created. Real and bare runs alternate; the last line gives the ratio of
// the medians. An argument names another build of the program to measure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialog/Resources.h"
#include "win32/ChildWindowClass.h"
#include "win32/NativeFont.h"
#include "win32/ShownProbe.h"
#include "win32/SystemHeaders.h"

namespace {

constexpr int kRuns = 15;
constexpr wchar_t kBareDialog[] = L"--bare-dialog";
constexpr char kLastLine[] = "start-up vs bare Win32 dialog";

const char* KindName(platform::ControlKind kind) {
    using platform::ControlKind;
    switch (kind) {
        case ControlKind::Edit: return "edit boxes";
        case ControlKind::MultiLineEdit: return "multi-line edit boxes";
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: return "push buttons";
        case ControlKind::AutoCheckBox: return "check boxes";
        case ControlKind::AutoRadioButton: return "radio buttons";
        case ControlKind::GroupBox: return "group boxes";
        case ControlKind::Static: return "labels";
        case ControlKind::Picture:
        case ControlKind::Icon: return "pictures";
    }
    return "others";
}

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int RunBareDialog() {
    // As the program starts.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    win32::ExitWhenShown();
    const platform::DialogTemplate& t = MainDialogTemplate();
    win32::NativeFont font(t.pointSize, GetDpiForSystem());
    const auto mapX = [&](int x) { return MulDiv(x, font.BaseX(), 4); };
    const auto mapY = [&](int y) { return MulDiv(y, font.BaseY(), 8); };
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BareDialog";
    RegisterClassExW(&wc);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, mapX(t.width), mapY(t.height)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    HWND window = CreateWindowExW(exStyle, wc.lpszClassName, reinterpret_cast<const wchar_t*>(t.caption.c_str()),
                                  style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, nullptr);
    for (const platform::ControlTemplate& c : t.controls) {
        const win32::ChildWindowClass cls = win32::ChildWindowClassFor(c);
        HWND child = CreateWindowExW(cls.exStyle, cls.className, reinterpret_cast<const wchar_t*>(c.caption.c_str()),
                                     cls.style | WS_VISIBLE, mapX(c.x), mapY(c.y), mapX(c.width), mapY(c.height),
                                     window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), wc.hInstance,
                                     nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), FALSE);
    }
    ShowWindow(window, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

// Starts one process and waits for it; the milliseconds from the start to
// its first painted frame, nothing when it did not report one.
std::optional<double> TimeToShown(const std::wstring& commandLine) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return std::nullopt;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    const auto start = std::chrono::steady_clock::now();
    const BOOL started =
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    std::string out;
    if (started) {
        // Until the process ends and its end of the pipe closes.
        char buffer[256];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    const std::size_t at = out.find("shown ");
    if (at == std::string::npos) return std::nullopt;
    const long long shown = std::strtoll(out.c_str() + at + 6, nullptr, 10);
    const auto since = std::chrono::nanoseconds(shown) - start.time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PrintRuns(const char* what, const std::vector<double>& v) {
    std::printf("%s runs (ms):", what);
    for (double ms : v) std::printf(" %.1f", ms);
    std::printf("\n");
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && std::wcscmp(argv[1], kBareDialog) == 0) return RunBareDialog();
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    folder.erase(folder.find_last_of(L'\\') + 1);
    const std::wstring real = Quoted(argc > 1 ? argv[1] : folder + L"bitwright.exe") + L" --exit-when-shown";
    const std::wstring bare = Quoted(self) + L" " + kBareDialog;

    // Once each first, unmeasured, so that both start from warm caches.
    if (!TimeToShown(real) || !TimeToShown(bare)) {
        std::fprintf(stderr, "startup-bench: a window did not report its first frame\n");
        return 1;
    }
    std::vector<double> realTimes, bareTimes;
    for (int i = 0; i < kRuns; ++i) {
        // Alternating which goes first keeps drift in the machine's load out
        // of the ratio.
        for (int j = 0; j < 2; ++j) {
            const bool realTurn = (i + j) % 2 == 0;
            const auto ms = TimeToShown(realTurn ? real : bare);
            if (!ms) {
                std::fprintf(stderr, "startup-bench: a window did not report its first frame\n");
                return 1;
            }
            (realTurn ? realTimes : bareTimes).push_back(*ms);
        }
    }
    std::map<std::string, int> kinds;
    for (const platform::ControlTemplate& c : MainDialogTemplate().controls) ++kinds[KindName(c.kind)];
    std::string counts;
    for (const auto& [kind, count] : kinds) counts += (counts.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    const double realMedian = Median(realTimes);
    const double bareMedian = Median(bareTimes);
    PrintRuns("real window", realTimes);
    PrintRuns("bare dialog", bareTimes);
    std::printf("real window first frame: %.1f ms (median of %d)\n", realMedian, kRuns);
    std::printf("bare Win32 dialog (%s) first frame: %.1f ms (median of %d)\n", counts.c_str(), bareMedian, kRuns);
    std::printf("%s: %.2f\n", kLastLine, realMedian / bareMedian);
    return 0;
}
