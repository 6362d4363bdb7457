// A static control: a text label, a picture or an icon. It shows the
// background behind it, and clicks pass through it to the dialog, as the
// platform's static controls do.
#pragma once

#include "qt/ControlView.h"

class QLabel;

namespace qtfront {

class StaticView : public ControlView {
public:
    StaticView(platform::CWnd& control, const Context& context);

    // An icon takes the size of the icon.
    void Place(const QRect& rect) override;
    std::u16string ReadText() const override;

protected:
    void MirrorContent() override;

private:
    QLabel* m_label;
};

}  // namespace qtfront
