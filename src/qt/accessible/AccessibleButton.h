// A push button, check box or radio button as assistive technologies see it.
// A radio button keeps its role although the model, not Qt, keeps its group;
// pressing it from an assistive technology is a click on the model. A button
// the window does not show offers nothing to press.
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace qtfront {

class AccessibleButton : public QAccessibleWidget {
public:
    // Its role is the widget's kind: Qt may ask before the control view is
    // done with the widget.
    explicit AccessibleButton(QAbstractButton* button);

    QAccessible::State state() const override;
    // Labelled by the group it lies in.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    bool Checkable() const;
};

}  // namespace qtfront
