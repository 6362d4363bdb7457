// A box's text changes as assistive technologies are told of them: a whole
// character at a time. A change that leaves half a surrogate pair (typing
// an emoji reaches the box a code unit at a time, as does removing one) is
// held back until the other half comes, and the character is told once,
// whole; a half whose other half never comes is told with the next change.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qtfront {

struct TextChange {
    int start;
    QString removed;
    QString inserted;
};

class WholeCharacterChanges {
public:
    // What to tell of `change`, the text now being `size` units read by
    // `unitAt`: nothing, the change, or a held half and then the change.
    std::vector<TextChange> Tell(TextChange change, int size, const std::function<QChar(int)>& unitAt);

private:
    // A half of a pair changed but not told: inserted at `position`, or
    // removed from there.
    struct Half {
        int position;
        QChar unit;
        bool inserted;
    };
    // Joins the held half to the change that completes it; false when the
    // change is not that one.
    bool Complete(TextChange& change);

    std::optional<Half> m_held;
};

}  // namespace qtfront
