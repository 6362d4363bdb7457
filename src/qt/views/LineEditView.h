// A single-line edit box as a QLineEdit. Keys never reach the widget's own
// editing; text that arrives other ways (an input method, a drop) is handed
// to the model as the edit the widget made.
#pragma once

#include <cstdint>

#include "qt/views/ControlView.h"

namespace qtfront {

class ColourLineEdit;

class LineEditView : public ControlView {
public:
    LineEditView(platform::CWnd& control, const Context& context);

    // A box that takes a number of characters shows that many digits whole:
    // where the dialog font's digits are too wide, the box's font is made
    // just small enough.
    void Fit(const std::vector<std::unique_ptr<ControlView>>& others, int right) override;
    std::optional<Selection> ReadSelection() const override;
    std::u16string ReadText() const override;

protected:
    void MirrorContent() override;

private:
    void MirrorBackground();
    void HandOverEdit();

    ColourLineEdit* m_edit;
    uint32_t m_background;
};

}  // namespace qtfront
