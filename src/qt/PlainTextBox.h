// A multi-line text box that stays quick with texts of any length, even one
// paragraph of a million characters: it wraps with measured character widths
// (WrappedLines) and shapes and paints only the lines in view. Qt's own text
// boxes lay a whole paragraph out on every change, which takes a large part
// of a second at that length.
//
// It shows a text, a selection and a scroll position and lets the person
// select with the mouse; it never edits its own text. Keys are left to whoever
// owns the text; an input method's text and text dropped on the box are
// asked for with EditRequested. Scrolling is by whole lines.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include "qt/WrappedLines.h"

class QTextLayout;

namespace qtfront {

class PlainTextBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);
    ~PlainTextBox() override;

    const QString& Text() const { return m_text; }
    // Shows another text, wrapping again only from the first change on. The
    // selection and the first line shown stay where the new text allows.
    void SetText(QStringView text);

    int Anchor() const { return m_anchor; }
    int Position() const { return m_position; }  // the caret
    // Selects from anchor to position; scrolls nothing.
    void SetSelection(int anchor, int position);

    // Scrolls the least that shows the caret's line.
    void EnsureCaretVisible();
    // Scrolls so that the last line shows at the bottom.
    void ScrollToBottom();

    int LineCount() const { return m_lines.Count(); }
    int LineStart(int line) const { return m_lines.Start(line); }
    int FirstVisibleLine() const;
    // Where the caret stands at a position, in the viewport's coordinates.
    QRect CaretRectAt(int position) const;
    // The position nearest a point of the viewport.
    int PositionAt(const QPoint& point) const;

signals:
    // The person asks for the range start..end to become `text`.
    void EditRequested(int start, int end, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Relayout();
    void UpdateScrollRange();
    int VisibleLines() const;
    int LineTop(int line) const;
    // One shown line, shaped and laid out, its line break left out.
    void LayLine(int line, QTextLayout& layout) const;
    void MoveCaretTo(int position, bool extend);
    void RestartBlink();
    void AutoScroll(int y);

    QString m_text;
    WrappedLines m_lines;
    int m_anchor = 0;
    int m_position = 0;
    int m_lineHeight = 1;
    int m_dropCaret = -1;  // where dragged text would go; -1 while none
    QString m_preedit;     // an input method's text being composed
    bool m_caretShown = true;
    bool m_selecting = false;
    int m_autoScrollStep = 0;
    QBasicTimer m_blink;
    QBasicTimer m_autoScroll;
};

}  // namespace qtfront
