// A static control: a text label, a picture or an icon. It shows the
// background behind it, and clicks pass through it to the dialog, as the
// platform's static controls do.
#pragma once

#include "qt/views/ControlView.h"

class QLabel;

namespace qtfront {

class StaticView : public ControlView {
public:
    StaticView(platform::CWnd& control, const Context& context);

    // An icon takes the size of the icon.
    void Place(const QRect& rect) override;
    // A text shows whole and apart from its neighbours' texts: a one-line
    // label right over a box of its width lines up with the box, so that a
    // row of labels is as evenly spaced as the row of boxes; a wrapped text
    // too long for its box gets a font just small enough.
    void Fit(const std::vector<std::unique_ptr<ControlView>>& others, int right) override;
    std::u16string ReadText() const override;

protected:
    void MirrorContent() override;

private:
    void FitPicture(const QSize& room);
    void LineUpWithBoxBelow(const std::vector<std::unique_ptr<ControlView>>& others);

    QLabel* m_label;
};

}  // namespace qtfront
