/*
 * Sends text to the inherited output or error stream, then to the parent process's console, then
 * to a message box, stopping at the first that takes it.
 */
#include "win32/ConsoleOutput.h"

#include "platform/WideText.h"
#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

HANDLE Inherited(StandardStream stream) {
    HANDLE handle = GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    // A stream that leads to no file, pipe or console counts as missing.
    if (!handle || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN) return nullptr;
    return handle;
}

// The console of the process that started this one, once attached.
HANDLE ParentConsole() {
    // Attached once per process on first use; a failed attach stays null for every later call.
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return HANDLE(nullptr);
        HANDLE h = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        return h == INVALID_HANDLE_VALUE ? HANDLE(nullptr) : h;
    }();
    return console;
}

bool Write(HANDLE handle, const std::u16string& text) {
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode))
        return WriteConsoleW(handle, Wide(text), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
    std::u16string lines;
    for (const char16_t c : text) {
        // Each "\n" becomes "\r\n" for pipes and files.
        if (c == u'\n') lines += u'\r';
        lines += c;
    }
    const std::string bytes = platform::Narrow(lines);
    return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
}

}  // namespace

bool WriteToStream(StandardStream stream, const std::u16string& text) {
    HANDLE handle = Inherited(stream);
    return handle && Write(handle, text);
}

void Report(StandardStream stream, const std::u16string& text, const std::u16string& title) {
    if (WriteToStream(stream, text)) return;
    if (HANDLE console = ParentConsole(); console && Write(console, text)) return;
    std::u16string shown = text;
    while (!shown.empty() && shown.back() == u'\n') shown.pop_back();
    MessageBoxW(nullptr, Wide(shown), Wide(title),
                MB_OK | (stream == StandardStream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace win32
