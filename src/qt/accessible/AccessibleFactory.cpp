#include "qt/accessible/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "qt/accessible/AccessibleButton.h"
#include "qt/accessible/AccessibleFocus.h"
#include "qt/accessible/AccessibleGroup.h"
#include "qt/accessible/AccessibleLabel.h"
#include "qt/accessible/AccessibleTextBox.h"
#include "qt/accessible/AccessibleWindow.h"
#include "qt/views/Balloon.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"

namespace qtfront {

namespace {

// Called for each class of the object from the most derived one up; the
// window and its controls are answered at the first call, by their kind of
// widget. Every other widget, the one-line boxes included, gets Qt's own
// interface, with the name the control view gave it.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* window = qobject_cast<DialogWindow*>(widget)) return new AccessibleWindow(window);
    // A warning balloon is a notification, named by its title, its message
    // its description: a screen reader speaks a notification as it shows
    // (Orca speaks no alert that is not a dialog taking the focus, and the
    // balloon never takes it).
    if (auto* balloon = qobject_cast<Balloon*>(widget)) return new QAccessibleWidget(balloon, QAccessible::Notification);
    if (!qobject_cast<DialogWindow*>(widget->window())) return nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return new AccessibleButton(button);
    if (auto* box = qobject_cast<PlainTextBox*>(widget)) return new AccessibleTextBox(box);
    if (auto* label = qobject_cast<QLabel*>(widget)) return new AccessibleLabel(label);
    // Asked for already while the frame is being made (its caption is told):
    // a group box of a dialog window is one of the window's groups.
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return new AccessibleGroup(frame);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    QAccessible::installFactory(&Factory);
    static QObject* focus = nullptr;
    if (!focus && qApp) {
        focus = new AccessibleFocus(qApp);
        qApp->installEventFilter(focus);
    }
}

}  // namespace qtfront
