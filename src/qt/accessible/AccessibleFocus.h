// Keeps the model's focus where an assistive technology put the keyboard
// focus: a screen reader moves the focus into a control straight through Qt
// (QWidget::setFocus), and the model must hear of it, or the window would put
// the focus back where the model has it at its next paint.
#pragma once

#include <QObject>

namespace qtfront {

class AccessibleFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qtfront
