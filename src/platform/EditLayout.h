// The lines of a multi-line edit box as a front end shows them: where its
// text wraps depends on the box's width and font, which only the front end
// knows. The box asks it where the keys that move by shown lines take the
// caret; without one, lines end only at line breaks.
#pragma once

namespace platform {

class EditLayout {
public:
    enum class Move { LineStart, LineEnd, LineUp, LineDown, PageUp, PageDown };

    virtual ~EditLayout() = default;
    // Where the caret goes from `caret` (a position of the control's text)
    // for this key.
    virtual int CaretTarget(Move move, int caret) = 0;
};

}  // namespace platform
