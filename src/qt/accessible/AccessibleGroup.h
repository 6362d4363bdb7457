// A group of controls as assistive technologies see it: the group box (or
// the named frame) is a grouping named by its caption, the label of the
// controls that lie inside it, so that a screen reader says in which group a
// radio button or a box is. The controls stay the window's children, as
// their widgets are; the group is told through relations both ways.
#pragma once

#include <QAccessibleWidget>

namespace qtfront {

class AccessibleGroup : public QAccessibleWidget {
public:
    explicit AccessibleGroup(QWidget* frame);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
};

// For a control of a dialog window: its group as its label, when it lies in
// one and the match asks for labels.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> GroupRelations(const QWidget* control,
                                                                          QAccessible::Relation match);

}  // namespace qtfront
