// A single-line edit box as a QLineEdit. Keys never reach the widget's own
// editing; text that arrives other ways (an input method, a drop) is handed
// to the model as the edit the widget made.
#pragma once

#include <cstdint>

#include "qt/ControlView.h"

class QLineEdit;

namespace qtfront {

class LineEditView : public ControlView {
public:
    LineEditView(platform::CWnd& control, const Context& context);

    std::optional<Selection> ReadSelection() const override;
    std::u16string ReadText() const override;

protected:
    void MirrorContent() override;

private:
    void MirrorBackground();
    void HandOverEdit();

    QLineEdit* m_edit;
    uint32_t m_background;
};

}  // namespace qtfront
