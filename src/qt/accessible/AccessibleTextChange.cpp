/*
 * Keeps back half a surrogate pair between a box's changes so they are told in whole characters.
 * Tell first lets Complete join a held half to the new change, telling the held half alone if this
 * change is not its partner; then it checks whether the change itself leaves a half in the text
 * and holds that back. The one shared state is m_held. Each change must come in order, with size
 * and unitAt reading the text as it is after it.
 */
#include "qt/accessible/AccessibleTextChange.h"

namespace qtfront {

// Called only with a half held. Example: a high half held at 7 is completed by an insertion at 8
// that starts with a low half, told as both inserted at 7.
bool WholeCharacterChanges::Complete(TextChange& change) {
    const Half& held = *m_held;
    if (held.inserted) {
        // The low half typed right after the high one.
        if (!change.removed.isEmpty() || change.start != held.position + 1 || change.inserted.isEmpty() ||
            !change.inserted.front().isLowSurrogate())
            return false;
        change.start = held.position;
        change.inserted.prepend(held.unit);
        return true;
    }
    // A removed half is completed only by a change that removes and inserts nothing.
    if (!change.inserted.isEmpty() || change.removed.isEmpty()) return false;
    // Backspace over a pair at 4 and 5: the first removes the low half at 5 and holds it at 5; the
    // next removes the high at 4, and the two are told as one removal at 4.
    if (held.unit.isLowSurrogate() && change.start == held.position - 1 && change.removed.back().isHighSurrogate()) {
        // The high half removed after the low one (backspace).
        change.removed.append(held.unit);
        return true;
    }
    if (held.unit.isHighSurrogate() && change.start == held.position && change.removed.front().isLowSurrogate()) {
        // The low half removed after the high one (delete).
        change.removed.prepend(held.unit);
        return true;
    }
    return false;
}

std::vector<TextChange> WholeCharacterChanges::Tell(TextChange change, int size,
                                                    const std::function<QChar(int)>& unitAt) {
    std::vector<TextChange> told;
    if (m_held) {
        if (!Complete(change)) {
            const Half& held = *m_held;
            // The held half is told alone at its position, before the change.
            told.push_back(held.inserted ? TextChange{held.position, {}, QString(held.unit)}
                                         : TextChange{held.position, QString(held.unit), {}});
        }
        m_held.reset();
    }
    // An insertion ending in a high half with no low half after it in the text holds that half:
    // "ab" and a high half inserted at 3 tell "ab" at 3 and hold the half at 5.
    const int end = change.start + static_cast<int>(change.inserted.size());
    if (!change.inserted.isEmpty() && change.inserted.back().isHighSurrogate() &&
        (end >= size || !unitAt(end).isLowSurrogate())) {
        m_held = Half{end - 1, change.inserted.back(), true};
        change.inserted.chop(1);
    } else if (!change.removed.isEmpty() && change.inserted.isEmpty()) {
        // What is left of the pair stands at the change's start, or before.
        if (change.removed.back().isHighSurrogate() && change.start < size && unitAt(change.start).isLowSurrogate()) {
            m_held = Half{change.start, change.removed.back(), false};
            change.removed.chop(1);
        } else if (change.removed.front().isLowSurrogate() && change.start > 0 &&
                   unitAt(change.start - 1).isHighSurrogate()) {
            m_held = Half{change.start, change.removed.front(), false};
            change.removed.remove(0, 1);
        }
    }
    // A change emptied by holding is not told, so the list may be empty.
    if (!change.removed.isEmpty() || !change.inserted.isEmpty()) told.push_back(std::move(change));
    return told;
}

}  // namespace qtfront
