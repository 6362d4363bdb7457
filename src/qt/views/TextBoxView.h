// A multi-line edit box. It shows the control's characters in place; its
// line breaks are the control's "\r\n" pairs and show as one break each;
// keys never reach the widget, and an edit the widget is asked for (an
// input method's text, a drop) goes to the model.
// The control asks the view where the keys that move by shown lines go.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/EditLayout.h"
#include "platform/TextWatch.h"
#include "qt/views/ControlView.h"

class QString;

namespace qtfront {

class PlainTextBox;

class TextBoxView : public ControlView, public platform::EditLayout, public platform::TextWatch {
public:
    TextBoxView(platform::CWnd& control, const Context& context);
    ~TextBoxView() override;

    std::optional<Selection> ReadSelection() const override;
    std::u16string ReadText() const override;
    int CaretTarget(Move move, int caret) override;
    void TextReplaced(int start, int oldEnd, int newEnd, std::u16string_view removed) override;
    bool WantsRemovedText() const override;

protected:
    // The text follows the control as it changes (TextReplaced); here the
    // selection and the scrolling follow.
    void MirrorContent() override;

private:
    void HandOverEdit(int start, int end, const QString& text);
    // Positions between the widget and the control, which counts a line
    // break as two characters.
    int ShownAt(int controlPos) const;
    int ControlAt(int shownPos) const;

    PlainTextBox* m_box;
    int m_scrolledToBottom;
    // The control's text as the box was last told of it (TextCheck.h): the
    // box shows the control's characters, and misses no change of them.
    void Told();
    void CheckFollows() const;
    std::size_t m_toldSize = 0;
    uint64_t m_toldStamp = 0;
};

}  // namespace qtfront
