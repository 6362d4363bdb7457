// The system's headers for the native front end. Include this after every
// header of the dialog platform: the system defines its message numbers,
// keys and result codes as macros, which would rewrite the platform's own
// constants of the same names, and renames functions by macro
// (MessageBox -> MessageBoxW) that the platform's classes have as members.
#pragma once

#include <cstddef>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#undef MessageBox
#undef GetWindowText
#undef SetWindowText
#undef GetWindowTextLength
#undef SetDlgItemText
#undef GetDlgItemText

namespace win32 {

// The program's UTF-16 text and the system's wide characters are the same
// units on Windows.
inline const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline std::u16string FromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

}  // namespace win32
