#include "win32/KeyTranslation.h"

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

// The keys the model acts on itself, with or without Ctrl and Shift.
bool ModelKey(unsigned vk) {
    switch (vk) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_DELETE:
        case VK_BACK:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_TAB: return true;
        default: return false;
    }
}

}  // namespace

KeyAction TranslateKey(unsigned vk, bool ctrl, bool shift) {
    if ((ctrl && vk == 'V') || (shift && !ctrl && vk == VK_INSERT)) return {KeyAction::Paste};
    if (ctrl && (vk == 'C' || vk == VK_INSERT)) return {KeyAction::Copy};
    if ((ctrl && vk == 'X') || (shift && !ctrl && vk == VK_DELETE)) return {KeyAction::Cut};
    // Select all, undo, and redo as either desktop spells it.
    if (ctrl && (vk == 'A' || vk == 'Z' || vk == 'Y')) return {KeyAction::Key, vk, true, shift};
    if (ModelKey(vk)) return {KeyAction::Key, vk, ctrl, shift};
    return {};
}

}  // namespace win32
