// A multi-line box (PlainTextBox) as assistive technologies see it: an
// editable text with its caret and selection, whose changes are announced.
// What an assistive technology changes goes to the model as the person's own
// edit or selection.
#pragma once

#include <QAccessibleWidget>

#include "qt/accessible/AccessibleTextChange.h"

namespace qtfront {

class PlainTextBox;

class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextBox(PlainTextBox* box);

    // What the box tells assistive technologies when its text changed (from
    // `start` on, `removed` became `inserted`) and when its caret or
    // selection moved.
    static void AnnounceReplaced(PlainTextBox* box, int start, const QString& removed, const QString& inserted);
    static void AnnounceSelection(PlainTextBox* box);

    QAccessible::State state() const override;
    // Labelled by the group it lies in.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // EditableText
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    PlainTextBox* Box() const;
    // The line on screen that holds the position.
    int LineOf(int position) const;
    int LineEnd(int line) const;
    // Runs on the model, the positions given in the box's text.
    void Select(int anchor, int caret);
    void Replace(int start, int end, const QString& text);

    WholeCharacterChanges m_changes;
};

}  // namespace qtfront
