// A multi-line edit box. Its line breaks are the control's "\r\n" pairs and
// show as one break each; keys never reach the widget's own editing.
#pragma once

#include "qt/ControlView.h"

class QPlainTextEdit;

namespace qtfront {

class TextBoxView : public ControlView {
public:
    TextBoxView(platform::CWnd& control, const Context& context);

    std::optional<Selection> ReadSelection() const override;
    std::u16string ReadText() const override;

protected:
    void MirrorContent() override;

private:
    void HandOverEdit();

    QPlainTextEdit* m_box;
    int m_scrolledToBottom;
};

}  // namespace qtfront
