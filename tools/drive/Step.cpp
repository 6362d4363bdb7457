/*
 * Sorts a step's word into actions and checks.
 */
#include "Step.h"

namespace drive {

bool IsAction(Word w) {
    switch (w) {
        case Word::Click:
        case Word::Focus:
        case Word::Select:
        case Word::Type:
        case Word::Paste:
        case Word::Key:
        case Word::Drop:
        case Word::SysMenu: return true;
        default: return false;
    }
}

// Relies on every check being declared in one run between Expect and ExpectWindow.
bool IsCheck(Word w) { return w >= Word::Expect && w <= Word::ExpectWindow; }

}  // namespace drive
