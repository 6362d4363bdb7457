/*
 * Turns an error number into the system's own message, with trailing line breaks and spaces cut
 * off. On Windows, FormatMessageW allocates the text and the number goes in unchanged; elsewhere
 * the C++ library's system category gives a narrow message, which Widen converts.
 */
#include "platform/SystemError.h"

#if defined(_WIN32)
#include <windows.h>

#include <string>
#else
#include <system_error>

#include "platform/WideText.h"
#endif

namespace platform {

namespace {

// Only '\n', '\r' and ' ' are cut, and only at the end, so a message ending in "\r\n" becomes a
// single line.
std::u16string WithoutLineEnd(std::u16string text) {
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) text.pop_back();
    return text;
}

}  // namespace

#if defined(_WIN32)

// A number with no message still gets a name: 12345 gives u"Error 12345", and -1 gives u"Error
// 4294967295", since unsigned long is 32 bits on Windows.
std::u16string SystemErrorText(int error) {
    wchar_t* buffer = nullptr;
    // Language 0: the person's interface language, else the system's.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text;
    if (length && buffer) text.assign(reinterpret_cast<const char16_t*>(buffer), length);
    // The buffer is freed whenever the call set it, even when the length was zero.
    if (buffer) LocalFree(buffer);
    // Trimming comes before the emptiness test, so a message made only of blanks also falls back
    // to the number.
    text = WithoutLineEnd(std::move(text));
    // A number the system has no words for is still told.
    if (text.empty())
        for (const char c : "Error " + std::to_string(static_cast<unsigned long>(error))) text += char16_t(c);
    return text;
}

#else

std::u16string SystemErrorText(int error) { return WithoutLineEnd(Widen(std::system_category().message(error))); }

#endif

}  // namespace platform
