/*
 * Shows a DialogWindow to assistive technologies with its child widgets as children, leaving out
 * child windows and controls the dialog counts as decoration. Children is rebuilt on every call of
 * childCount, child and indexOfChild, so the three agree on one order, that of the widget's
 * children.
 */
#include "qt/accessible/AccessibleWindow.h"

#include "platform/CWnd.h"
#include "qt/accessible/AccessibleNames.h"
#include "qt/accessible/AccessibleText.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogWindow.h"

namespace qtfront {

AccessibleWindow::AccessibleWindow(DialogWindow* window)
    : QAccessibleWidget(window, window->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window) {}

QString AccessibleWindow::text(QAccessible::Text t) const {
    // The title is spoken like any other program text.
    if (t == QAccessible::Name) return AccessibleText(widget()->windowTitle());
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleWindow::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.modal = role() == QAccessible::Dialog;
    return s;
}

QWidgetList AccessibleWindow::Children() const {
    QWidgetList children;
    for (QObject* o : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Non-widgets and widgets that are windows of their own are left out; widgets with no
        // ControlView stay.
        if (!w || w->isWindow()) continue;
        if (const ControlView* view = ControlView::Of(w);
            view && IsDecoration(static_cast<const DialogWindow*>(widget())->Dialog(), view->Control()))
            continue;
        children << w;
    }
    return children;
}

int AccessibleWindow::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* AccessibleWindow::child(int index) const {
    const QWidgetList children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleWindow::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    // A child not in the list gives -1.
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
}

}  // namespace qtfront
