// A static control (a QLabel) as assistive technologies see it: a text, a
// graphic, or, for a picture that shows text such as the ASCII chart, a list
// named by the picture's title whose items are its lines, so that the picture
// can be read a line (a row) at a time. Qt may ask for it before the control
// view is done with the label, so what it is is decided when asked.
#pragma once

#include <QAccessibleWidget>
#include <optional>
#include <vector>

#include "qt/desktop/Artwork.h"

class QLabel;

namespace qtfront {

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(QLabel* label);
    ~AccessibleLabel() override;

    QAccessible::Role role() const override;
    // Labelled by the group it lies in.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // One line's place on the screen.
    QRect LineRect(int index) const;

private:
    // The picture's text; empty for a label or a picture without text.
    const PictureText& Lines() const;

    mutable std::optional<PictureText> m_text;
    mutable std::vector<QAccessible::Id> m_lineIds;  // 0 until asked for
};

}  // namespace qtfront
