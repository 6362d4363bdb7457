// What a key press means to a dialog: a key the platform's controls handle
// (with its virtual-key code), characters typed, or a clipboard command.
#pragma once

#include <Qt>
#include <QString>

#include "platform/WinTypes.h"

namespace qtfront {

struct KeyInput {
    enum Kind { None, Key, Type, Paste, Copy, Cut };
    Kind kind = None;
    platform::UINT vk = 0;
    bool ctrl = false;
    bool shift = false;
    QString text = {};  // Type: the characters
};

KeyInput TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace qtfront
