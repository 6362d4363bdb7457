// Told of every change of a control's text as it happens, with the range
// that changed, so that a view of a long text can follow it without copying
// or comparing the whole text.
#pragma once

#include <string_view>

namespace platform {

class TextWatch {
public:
    // [start, oldEnd) of the old text, `removed`, is now [start, newEnd) of
    // the control's text. `removed` is empty unless WantsRemovedText. An
    // empty range: the same text, perhaps in another place in memory.
    virtual void TextReplaced(int start, int oldEnd, int newEnd, std::u16string_view removed) = 0;
    virtual bool WantsRemovedText() const = 0;

protected:
    ~TextWatch() = default;
};

}  // namespace platform
