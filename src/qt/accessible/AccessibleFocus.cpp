#include "qt/accessible/AccessibleFocus.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QWidget>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogWindow.h"

namespace qtfront {

bool AccessibleFocus::eventFilter(QObject* watched, QEvent* event) {
    // The person's clicks and keys reach the model on their own; a focus set
    // for no such reason while an assistive technology is at work is its.
    if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::OtherFocusReason) return false;
    const ControlView* view = ControlView::Of(watched);
    if (!view) return false;
    auto* window = qobject_cast<DialogWindow*>(view->Widget()->window());
    const int id = view->Control().GetDlgCtrlID();
    if (!window || window->Dialog().GetFocusId() == id) return false;
    window->PersonAction([window, id] { window->Dialog().PersonFocus(id); });
    return false;
}

}  // namespace qtfront
