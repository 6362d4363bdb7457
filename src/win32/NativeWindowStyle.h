// The styles of a dialog's window, shared by its creation and its layout.
#pragma once

#include "win32/SystemHeaders.h"

namespace win32 {

constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

inline DWORD DialogStyle(HWND owner) {
    // The first window has a minimise box; dialogs opened over it do not.
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | (owner ? 0 : WS_MINIMIZEBOX);
}

}  // namespace win32
