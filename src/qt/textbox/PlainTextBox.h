// A multi-line text box that stays quick with texts of any length, even one
// paragraph of a million characters: it wraps with measured character widths
// (WrappedLines) and shapes and paints only the lines in view. Qt's own text
// boxes lay a whole paragraph out on every change, which takes a large part
// of a second at that length.
//
// It shows a text, a selection and a scroll position and lets the person
// select with the mouse; it never edits its own text. Keys are left to whoever
// owns the text, who asks the box where the keys that move by shown lines go
// (LineMoveTarget); an input method's text and text dropped on the box are
// asked for with EditRequested. Text being composed in an input method shows
// inline at the caret. Scrolling is by whole lines, and only whole lines
// show. While the box has the focus, a frame in the desktop's selection
// colour shows it.
//
// Its text may keep line breaks as "\r\n" pairs, as edit controls do: the
// box shows each pair as one break, and everything it takes and tells
// (positions, lines, its text and parts of it) counts a pair as one
// character, a '\n', as does a lone "\r". Pairs are followed from the
// changed range alone, so that a text of many lines changes as fast as one
// long paragraph.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <QTextLayout>
#include <algorithm>

#include "qt/textbox/LineBreakPairs.h"
#include "qt/textbox/WrappedLines.h"

class QPainter;

namespace qtfront {

class PlainTextBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class LineMove { Start, End, Up, Down, PageUp, PageDown };

    explicit PlainTextBox(QWidget* parent = nullptr);
    ~PlainTextBox() override;

    // A copy of the text shown, each line break a '\n'.
    QString Text() const;
    int TextLength() const { return Size() - m_pairs.Count(); }
    QChar CharAt(int i) const;
    // A copy of part of the text, clamped to it: nothing handed out may
    // point into a text that its owner keeps.
    QString Part(int start, int length) const;
    // Shows another text, wrapping again only from the first change on. The
    // selection and the first line shown stay where the new text allows.
    void SetText(QStringView text);
    // Shows a text that its owner keeps, unchanged and in place, until the
    // next call, without a copy: [start, oldEnd) of the text shown so far,
    // `removed`, is now [start, newEnd) of `text`, in the units of the text
    // (a "\r\n" pair is two). `removed` is needed only while assistive
    // technologies listen.
    void ShowText(QStringView text, int start, int oldEnd, int newEnd, QStringView removed);
    // The same for a text of characters below U+0100, one byte each.
    void ShowText(QLatin1StringView text, int start, int oldEnd, int newEnd, QStringView removed);
    // Between positions of the text (a pair is two) and positions the box
    // takes and tells; the middle of a pair is before its break.
    int ShownPosition(int textPosition) const { return m_pairs.ShownAt(std::clamp(textPosition, 0, Size())); }
    int TextPosition(int shownPosition) const {
        return std::min(m_pairs.TextAt(std::clamp(shownPosition, 0, TextLength())), Size());
    }

    int Anchor() const { return m_pairs.ShownAt(m_anchor); }
    int Position() const { return m_pairs.ShownAt(m_position); }  // the caret
    // Selects from anchor to position; scrolls nothing.
    void SetSelection(int anchor, int position);

    // Where a key that moves by shown lines takes the caret from `from`: the
    // ends of its line (a line wrapped after a blank ends before the
    // blank), the line above or below at the same x (kept over a
    // run of such keys), a box's height up or down (the view scrolls by as
    // much). A caret placed at the end of a wrapped line shows there, not at
    // the start of the next line, until it moves.
    int LineMoveTarget(LineMove move, int from);

    // Scrolls the least that shows the caret's line.
    void EnsureCaretVisible();
    // Scrolls so that the last line shows at the bottom.
    void ScrollToBottom();

    int LineCount() const { return m_lines.Count(); }
    int LineStart(int line) const { return m_pairs.ShownAt(m_lines.Start(line)); }
    int FirstVisibleLine() const;
    // Where the caret stands at a position, in the viewport's coordinates.
    QRect CaretRectAt(int position) const { return CaretRectOf(TextPosition(position)); }
    // Where the caret stands now: on the line that shows it, after the text
    // being composed up to the input method's cursor.
    QRect CaretRect() const;
    // The line that shows the caret.
    int CaretLine() const;
    // The position nearest a point of the viewport.
    int PositionAt(const QPoint& point) const { return m_pairs.ShownAt(HitAt(point)); }

    // The most characters the box holds, for input methods; 0: no limit.
    void SetMaximumLength(int length) { m_maxLength = length; }
    // The text being composed in an input method; empty when none.
    const QString& Preedit() const { return m_preedit; }

    // Input method queries that take an argument (a point, a length).
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

signals:
    // The person asks for the range start..end to become `text`.
    void EditRequested(int start, int end, const QString& text);

protected:
    bool event(QEvent* event) override;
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
    // Below, positions are the text's, a pair two, never inside a pair.
    int Size() const { return static_cast<int>(m_narrow ? m_bytes.size() : m_text.size()); }
    QChar UnitAt(int i) const {
        return m_narrow ? QChar(static_cast<char16_t>(static_cast<uchar>(m_bytes.data()[i]))) : m_text.at(i);
    }
    bool BreakAt(int i) const { return i < Size() && (UnitAt(i) == u'\n' || UnitAt(i) == u'\r'); }
    // Characters of the text as they are, clamped to it.
    QString Units(int start, int length) const;
    // [start, end) of the text as shown, each line break a '\n'.
    QString ShownUnits(int start, int end) const;
    void Select(int anchor, int position);
    QRect CaretRectOf(int position) const;
    int HitAt(const QPoint& point) const;
    int MoveTarget(LineMove move, int from);
    // After the text changed from [start, oldEnd) to [start, newEnd).
    void TextChanged(int start, int oldEnd, int newEnd, QString removed);
    int ContentEnd(int line) const { return m_narrow ? m_lines.ContentEnd(m_bytes, line) : m_lines.ContentEnd(m_text, line); }
    void WrapAll(double width);
    void Relayout();
    void UpdateScrollRange();
    // The lines shown whole; the rest of the height stays blank.
    int VisibleLines() const;
    // The row of shown lines at a height of the viewport; -1 above them.
    int RowAt(int y) const;
    int LineTop(int line) const;
    // One shown line, shaped and laid out, its line break left out; with
    // the text being composed, when it is on the caret's line.
    void LayLine(int line, QTextLayout& layout, bool withPreedit = false) const;
    bool ComposingOn(int line) const { return !m_preedit.isEmpty() && line == CaretLine(); }
    void MoveCaretTo(int position, bool extend);
    void PlaceCaretAt(const QPoint& point, bool extend);
    qreal XAt(int position, int line) const;
    qreal ShownCaretX(const QTextLayout& layout, int inLine) const;
    void DrawCaret(QPainter& painter, const QTextLayout& layout, const QPointF& origin, int inLine) const;
    int PositionInLine(int line, qreal x) const;
    // The caret shows at the end of `line` when it stands where the next
    // line starts.
    void ShowAtLineEnd(int position, int line);
    void NotifyInputMethod(Qt::InputMethodQueries queries = Qt::ImQueryInput);
    // The part of the caret's paragraph an input method is shown.
    void SurroundingRange(int& start, int& end) const;
    void DrawFocusFrame();
    void RestartBlink();
    void AutoScroll(int y);

    QString m_text;  // with m_external: the owner's characters, not copied
    bool m_external = false;
    QLatin1StringView m_bytes;  // with m_narrow: the owner's one-byte characters
    bool m_narrow = false;
    WrappedLines m_lines;
    LineBreakPairs m_pairs;
    int m_anchor = 0;
    int m_position = 0;
    int m_lineHeight = 1;
    int m_dropCaret = -1;  // where dragged text would go; -1 while none
    QString m_preedit;     // an input method's text being composed
    int m_preeditCursor = 0;
    bool m_preeditCursorShown = true;
    QList<QTextLayout::FormatRange> m_preeditFormats;  // from the preedit's start
    int m_maxLength = 0;
    int m_lineEndPos = -1;   // a caret here shows at the end of m_lineEndLine
    int m_lineEndLine = -1;
    int m_goalPos = -1;      // a vertical move ended here, aiming at m_goalX
    qreal m_goalX = 0;
    bool m_caretShown = true;
    bool m_selecting = false;
    int m_autoScrollStep = 0;
    QBasicTimer m_blink;
    QBasicTimer m_autoScroll;
};

}  // namespace qtfront
