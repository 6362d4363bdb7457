/*
 * Gives assistive technologies group boxes as groupings, and gives controls their group as a
 * label. Both directions resolve through GroupAround on the dialog model. Model controls are
 * mapped back to widgets by scanning the window's direct children for their ControlView.
 */
#include "qt/accessible/AccessibleGroup.h"

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/accessible/AccessibleNames.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogWindow.h"

namespace qtfront {

using namespace platform;

namespace {

// The widget that shows this control in the same window.
QWidget* WidgetOf(const QWidget* window, const CWnd& control) {
    // Only the window's direct children are searched, in a linear pass for each call.
    for (QObject* o : window->children())
        if (const ControlView* view = ControlView::Of(o); view && &view->Control() == &control) return view->Widget();
    return nullptr;
}

// Null for a widget that is not inside a DialogWindow.
const CDialogEx* DialogOf(const QWidget* widget) {
    const auto* window = qobject_cast<const DialogWindow*>(widget->window());
    return window ? &window->Dialog() : nullptr;
}

}  // namespace

AccessibleGroup::AccessibleGroup(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

QString AccessibleGroup::text(QAccessible::Text t) const {
    // The frame's caption is drawn, not a child; its description is what the
    // window adds to it (the code page the ANSI group shows).
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleGroup::relations(
    QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
    const ControlView* view = ControlView::Of(widget());
    const CDialogEx* dialog = DialogOf(widget());
    // Only queries that ask for Labelled gain members; any other query gets Qt's list unchanged.
    if (!view || !dialog || !(match & QAccessible::Labelled)) return found;
    // Every control whose innermost group is this frame is added. The cost is the dialog's
    // controls times the window's children.
    for (const auto& c : dialog->Controls()) {
        if (GroupAround(*dialog, *c) != &view->Control()) continue;
        if (QWidget* member = WidgetOf(widget()->window(), *c))
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(member))
                found.append({iface, QAccessible::Labelled});
    }
    return found;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> GroupRelations(const QWidget* control,
                                                                          QAccessible::Relation match) {
    // Only a query that asks for Label gets the group.
    if (!(match & QAccessible::Label)) return {};
    const ControlView* view = ControlView::Of(control);
    const CDialogEx* dialog = DialogOf(control);
    if (!view || !dialog) return {};
    const CWnd* group = GroupAround(*dialog, view->Control());
    // Any missing link (no group, no widget, no interface) yields an empty list.
    QWidget* frame = group ? WidgetOf(control->window(), *group) : nullptr;
    QAccessibleInterface* iface = frame ? QAccessible::queryAccessibleInterface(frame) : nullptr;
    if (!iface) return {};
    return {{iface, QAccessible::Label}};
}

}  // namespace qtfront
