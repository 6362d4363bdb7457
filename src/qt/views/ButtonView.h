// A push button, check box or radio button. The model keeps the checks and
// the radio groups; the widget only shows them.
#pragma once

#include "qt/views/ControlView.h"

class QAbstractButton;

namespace qtfront {

class ButtonView : public ControlView {
public:
    ButtonView(platform::CWnd& control, const Context& context);

    // A check box or radio button whose caption does not fit grows to the
    // right into free room, up to the next control or the window's edge.
    void Fit(const std::vector<std::unique_ptr<ControlView>>& others, int right) override;
    std::u16string ReadText() const override;
    // Released inside: a click. Outside: the button took the focus, no click.
    void LeftReleased(bool inside) override;

protected:
    void MirrorContent() override;

private:
    QAbstractButton* m_button;
};

}  // namespace qtfront
