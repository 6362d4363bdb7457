/*
 * Turns one Qt key press into what it means to a dialog. Alt or Meta drops the press. Clipboard
 * chords become Paste, Copy or Cut. Ctrl with A, Z or Y, and the keys in VirtualKey's table,
 * become a Key with a virtual-key code. Otherwise the printable part of the text becomes Type. The
 * clipboard chords are tested before the table, so Shift+Delete cuts instead of passing through as
 * VK_DELETE.
 */
#include "qt/views/KeyInput.h"

namespace qtfront {

using namespace platform;

namespace {

// A key with no entry gives 0, which TranslateKey reads as not one of the platform's keys.
UINT VirtualKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        default: return 0;
    }
}

}  // namespace

KeyInput TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Qt reports Shift+Tab as Backtab, with or without the Shift flag.
    const bool shift = (modifiers & Qt::ShiftModifier) || qtKey == Qt::Key_Backtab;
    const bool alt = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    if (alt) return {};

    // Shift+Insert pastes only without Ctrl; Ctrl+Insert goes on to Copy below.
    if ((ctrl && qtKey == Qt::Key_V) || (shift && !ctrl && qtKey == Qt::Key_Insert)) return {KeyInput::Paste};
    if (ctrl && (qtKey == Qt::Key_C || qtKey == Qt::Key_Insert)) return {KeyInput::Copy};
    if ((ctrl && qtKey == Qt::Key_X) || (shift && !ctrl && qtKey == Qt::Key_Delete)) return {KeyInput::Cut};
    if (ctrl && qtKey == Qt::Key_A) return {KeyInput::Key, 'A', true, shift};
    // Undo, and redo as either desktop spells it.
    if (ctrl && qtKey == Qt::Key_Z) return {KeyInput::Key, 'Z', true, shift};
    if (ctrl && qtKey == Qt::Key_Y) return {KeyInput::Key, 'Y', true, shift};
    if (const UINT vk = VirtualKey(qtKey)) return {KeyInput::Key, vk, ctrl, shift};
    // A Ctrl chord not matched above, such as Ctrl+B, means nothing and is not typed.
    if (ctrl) return {};

    // Control characters below 0x20 and DEL are dropped: a text of "a\x01" types just "a", and one
    // of only "\x01" gives no input.
    QString typed;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) typed += c;
    if (typed.isEmpty()) return {};
    KeyInput input{KeyInput::Type};
    input.text = typed;
    return input;
}

}  // namespace qtfront
