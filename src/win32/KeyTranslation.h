// What a key pressed in a control means to the model: a key of its own, or
// one of the clipboard's keys. Characters come as WM_CHAR, not from here.
#pragma once

namespace win32 {

struct KeyAction {
    enum Kind { None, Key, Paste, Copy, Cut };
    Kind kind = None;
    unsigned vk = 0;
    bool ctrl = false;
    bool shift = false;
};

KeyAction TranslateKey(unsigned vk, bool ctrl, bool shift);

}  // namespace win32
