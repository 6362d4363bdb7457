// A dialog's message map for control notifications: control number (or a
// range of numbers) and notification code to a handler of the dialog class.
#pragma once

#include <span>

#include "platform/WinTypes.h"

namespace platform {

template <class Dialog>
struct CommandEntry {
    int firstId;
    int lastId;  // == firstId for one control
    int code;    // EN_CHANGE, BN_CLICKED
    void (Dialog::*handler)();
};

// Runs the first entry that matches; true when one did.
template <class Dialog>
BOOL DispatchCommand(Dialog* dialog, std::span<const CommandEntry<Dialog>> map, int id, int code) {
    for (const auto& entry : map) {
        if (entry.code == code && id >= entry.firstId && id <= entry.lastId) {
            (dialog->*entry.handler)();
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace platform
