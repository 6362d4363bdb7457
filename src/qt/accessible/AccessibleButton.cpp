#include "qt/accessible/AccessibleButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QPushButton>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/accessible/AccessibleGroup.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogWindow.h"

namespace qtfront {

using namespace platform;

namespace {

QAccessible::Role RoleOf(const QAbstractButton* button) {
    if (qobject_cast<const QRadioButton*>(button)) return QAccessible::RadioButton;
    if (qobject_cast<const QCheckBox*>(button)) return QAccessible::CheckBox;
    return QAccessible::Button;
}

}  // namespace

AccessibleButton::AccessibleButton(QAbstractButton* button) : QAccessibleWidget(button, RoleOf(button)) {}

bool AccessibleButton::Checkable() const { return role() != QAccessible::Button; }

QAccessible::State AccessibleButton::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (Checkable()) {
        s.checkable = true;
        // The widget shows the model's check.
        s.checked = static_cast<const QAbstractButton*>(widget())->isChecked();
    }
    if (const auto* push = qobject_cast<const QPushButton*>(widget())) s.defaultButton = push->isDefault();
    return s;
}

QStringList AccessibleButton::actionNames() const {
    // A button the window does not show cannot be pressed: the click would
    // put the focus there.
    if (!widget()->isEnabled() || !widget()->isVisible()) return {};
    return {Checkable() ? toggleAction() : pressAction()};
}

void AccessibleButton::doAction(const QString& actionName) {
    if (!actionNames().contains(actionName)) return;
    auto* window = qobject_cast<DialogWindow*>(widget()->window());
    const ControlView* view = ControlView::Of(widget());
    if (!window || !view) return;
    // A click may open a modal window whose loop would hold back the answer
    // to the assistive technology until it closes: the click comes after.
    QMetaObject::invokeMethod(
        window,
        [window, id = view->Control().GetDlgCtrlID()] { window->PersonAction([&] { window->Dialog().PersonClick(id); }); },
        Qt::QueuedConnection);
}

QStringList AccessibleButton::keyBindingsForAction(const QString&) const { return {}; }

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleButton::relations(QAccessible::Relation match) const {
    return QAccessibleWidget::relations(match) + GroupRelations(widget(), match);
}

}  // namespace qtfront
