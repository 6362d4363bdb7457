// A multi-line edit box. Its line breaks are the control's "\r\n" pairs and
// show as one break each; keys never reach the widget, and an edit the
// widget is asked for (an input method's text, a drop) goes to the model.
// The control asks the view where the keys that move by shown lines go.
#pragma once

#include "platform/EditLayout.h"
#include "qt/ControlView.h"

class QString;

namespace qtfront {

class PlainTextBox;

class TextBoxView : public ControlView, public platform::EditLayout {
public:
    TextBoxView(platform::CWnd& control, const Context& context);
    ~TextBoxView() override;

    std::optional<Selection> ReadSelection() const override;
    std::u16string ReadText() const override;
    int CaretTarget(Move move, int caret) override;

protected:
    // A text the box already shows is left alone, selection and scroll
    // position included; a new one replaces only the changed range.
    void MirrorContent() override;

private:
    void HandOverEdit(int start, int end, const QString& text);
    // Positions between the widget and the control, which counts a line
    // break as two characters.
    int ShownAt(int controlPos) const;
    int ControlAt(int shownPos) const;

    PlainTextBox* m_box;
    int m_scrolledToBottom;
    bool m_pairedBreaks = false;  // the text has "\r": shown and control positions differ
};

}  // namespace qtfront
