// The input messages that reach a dialog's PreTranslateMessage.
#pragma once

#include "platform/WinTypes.h"

namespace platform {

constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;

struct MSG {
    UINT message = 0;
    int hwnd = 0;      // number of the control the message is for; 0 for the dialog itself
    UINT wParam = 0;   // virtual-key code (WM_KEYDOWN) or character (WM_CHAR)
    bool ctrl = false; // Ctrl held
    bool shift = false;
};

// The virtual-key code and Shift state of the key that types `c` on a US
// keyboard; characters no key types map to VK_PACKET.
struct KeyStroke {
    UINT vk;
    bool shift;
};
KeyStroke KeyForChar(char16_t c);

}  // namespace platform
