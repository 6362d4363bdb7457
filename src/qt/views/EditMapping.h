// How the text of an edit control maps onto a Qt edit widget, and how a
// change made inside a widget maps back onto the control. No Qt types: the
// rules are plain text arithmetic.
#pragma once

#include <string>

namespace qtfront {

// A multi-line control keeps line breaks as "\r\n"; Qt's text document keeps
// one character per break. A lone "\r" or "\n" also shows as one break.
std::u16string ShownText(const std::u16string& controlText, bool multiLine);
// Positions between the control's text and the shown text.
int ShownPosition(const std::u16string& controlText, bool multiLine, int controlPos);
int ControlPosition(const std::u16string& controlText, bool multiLine, int shownPos);

// A selection as anchor (where it started) and caret (where it ends).
struct Selection {
    int anchor = 0;
    int caret = 0;
    bool operator==(const Selection&) const = default;
};

// The smallest replacement that turns `before` into `after`: the range
// [start, end) of `before` and the text put in its place.
struct TextEdit {
    int start = 0;
    int end = 0;
    std::u16string inserted;
    bool operator==(const TextEdit&) const = default;
};
TextEdit DiffText(const std::u16string& before, const std::u16string& after);

// Line breaks of text going into a control: "\r\n", as the platform's
// controls keep them, whatever the text came with.
std::u16string ToControlLineBreaks(const std::u16string& text);

}  // namespace qtfront
