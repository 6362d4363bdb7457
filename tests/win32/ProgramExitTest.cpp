// The program itself (bitwright.exe, named by BITWRIGHT_EXE), closed while
// it digests a file chosen in its open-file dialog: the process ends soon,
// without reading the rest of the file, and without a fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "dialog/Resource.h"
#include "win32/SystemHeaders.h"

namespace {

struct Search {
    DWORD process;
    std::function<bool(HWND)> wanted;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND w, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process != search->process || !IsWindowVisible(w) || !search->wanted(w)) return TRUE;
    search->found = w;
    return FALSE;
}

std::string ClassOf(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

// The process's first shown top-level window that is wanted, polled for
// with a generous limit.
HWND WaitForWindow(DWORD process, std::function<bool(HWND)> wanted) {
    Search search{process, std::move(wanted)};
    for (int i = 0; i < 3000 && !search.found; ++i) {
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (!search.found) Sleep(20);
    }
    return search.found;
}

// A Unix path as Wine's drive Z: names it; a Windows path as it is.
std::wstring WindowsPath(const char* path) {
    std::wstring out;
    if (path[0] == '/') out = L"Z:";
    for (const char* c = path; *c; ++c) out += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return out;
}

void Click(HWND button, bool post) {
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        const WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
        if (post) PostMessageW(button, message, keys, MAKELPARAM(2, 2));
        else SendMessageW(button, message, keys, MAKELPARAM(2, 2));
    }
}

TEST(ProgramExitTest, ClosedDuringADigestTheProgramEndsAtOnce) {
    const char* exe = std::getenv("BITWRIGHT_EXE");
    if (!exe) GTEST_SKIP() << "BITWRIGHT_EXE names no program";
    // 64 GiB of holes: far more than is read before the close.
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring large = std::wstring(temp) + L"bw-exit-" + std::to_wstring(GetCurrentProcessId()) + L".iso";
    {
        HANDLE h = CreateFileW(large.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD returned = 0;
        DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = LONGLONG(64) << 30;
        const bool made = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
        CloseHandle(h);
        ASSERT_TRUE(made);
    }
    std::wstring command = L"\"" + WindowsPath(exe) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &program));
    const DWORD pid = program.dwProcessId;
    const HWND main = WaitForWindow(pid, [](HWND w) { return ClassOf(w) == "BitwrightDialog"; });
    ASSERT_NE(main, nullptr);
    Click(GetDlgItem(main, IDC_ENCODING_PANEL), false);
    // The open button's handler waits in the open-file dialog.
    Click(GetDlgItem(main, IDC_OPEN_MD5_FILE), true);
    const HWND chooser = WaitForWindow(pid, [](HWND w) { return ClassOf(w) == "#32770"; });
    ASSERT_NE(chooser, nullptr);
    HWND name = GetDlgItem(chooser, 0x47C);
    if (!name) name = GetDlgItem(chooser, 0x480);
    ASSERT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(large.c_str()));
    PostMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(chooser, IDOK)));
    const HWND progress = WaitForWindow(pid, [](HWND w) { return ClassOf(w) == "BitwrightProgress"; });
    EXPECT_NE(progress, nullptr);
    PostMessageW(main, WM_CLOSE, 0, 0);
    // Reading all of it would take minutes.
    const DWORD waited = WaitForSingleObject(program.hProcess, 60000);
    EXPECT_EQ(waited, DWORD(WAIT_OBJECT_0));
    if (waited != WAIT_OBJECT_0) TerminateProcess(program.hProcess, 1);
    DWORD code = 1;
    GetExitCodeProcess(program.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(program.hThread);
    CloseHandle(program.hProcess);
    DeleteFileW(large.c_str());
}

}  // namespace
