// A dialog window as assistive technologies see it: a frame for a window of
// its own, a dialog for one run modally over another, named by its title,
// with its controls as children and the plain frames left out.
#pragma once

#include <QAccessibleWidget>

namespace qtfront {

class DialogWindow;

class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(DialogWindow* window);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidgetList Children() const;
};

}  // namespace qtfront
