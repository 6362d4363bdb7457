// The text box under the mouse: the caret and selection it places, the
// blink, scrolling while a selection is dragged past the edge, the focus
// frame, and files dropped on it.
#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "qt/textbox/PlainTextBox.h"

namespace qtfront {

namespace {

constexpr int kAutoScrollMs = 50;

// For a double click: letters and digits make words, blanks make gaps,
// anything else stands alone.
int CharClass(QChar c) {
    if (c.isLetterOrNumber() || c == u'_') return 0;
    if (c == u' ' || c == u'\t') return 1;
    return 2;
}

}  // namespace

// ---- Mouse and caret -------------------------------------------------------

void PlainTextBox::MoveCaretTo(int position, bool extend) {
    Select(extend ? m_anchor : position, position);
}

void PlainTextBox::PlaceCaretAt(const QPoint& point, bool extend) {
    const int position = HitAt(point);
    // Right of a wrapped line: the caret stays on that line.
    const int row = RowAt(point.y());
    const int line = std::clamp(FirstVisibleLine() + row, 0, m_lines.Count() - 1);
    MoveCaretTo(position, extend);
    ShowAtLineEnd(position, line);
    viewport()->update();
}

void PlainTextBox::RestartBlink() {
    m_caretShown = true;
    const int interval = QApplication::cursorFlashTime() / 2;
    if (hasFocus() && interval > 0) m_blink.start(interval, this);
    else m_blink.stop();
}

void PlainTextBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    m_selecting = true;
    PlaceCaretAt(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier);
}

void PlainTextBox::mouseMoveEvent(QMouseEvent* event) {
    if (!m_selecting || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    PlaceCaretAt(at, true);
    AutoScroll(at.y());
}

void PlainTextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    m_selecting = false;
    AutoScroll(0);
}

void PlainTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int at = HitAt(event->position().toPoint());
    const int line = m_lines.LineOf(at);
    const int lineStart = m_lines.Start(line);
    const int lineEnd = ContentEnd(line);
    if (lineStart == lineEnd) return;
    // The word under the pointer: the run of one kind of character around it.
    const int probe = std::min(at, lineEnd - 1);
    const int kind = CharClass(UnitAt(probe));
    int start = probe;
    int end = probe + 1;
    while (start > lineStart && CharClass(UnitAt(start - 1)) == kind) --start;
    while (end < lineEnd && CharClass(UnitAt(end)) == kind) ++end;
    m_selecting = false;
    Select(start, end);
}

void PlainTextBox::AutoScroll(int y) {
    m_autoScrollStep = y < 0 ? -1 : y > viewport()->height() ? 1 : 0;
    if (m_autoScrollStep != 0 && m_selecting) m_autoScroll.start(kAutoScrollMs, this);
    else m_autoScroll.stop();
}

void PlainTextBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        viewport()->update(CaretRect());
    } else if (event->timerId() == m_autoScroll.timerId()) {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() + m_autoScrollStep);
        PlaceCaretAt(viewport()->mapFromGlobal(QCursor::pos()), true);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

bool PlainTextBox::event(QEvent* event) {
    const bool done = QAbstractScrollArea::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) DrawFocusFrame();
    return done;
}

void PlainTextBox::DrawFocusFrame() {
    // Over the box's own frame, in the colour the desktop marks the focus
    // with, so that the box shows the focus by more than a blinking caret.
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    painter.setPen(QPen(colour, 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QColor inner = colour;
    inner.setAlpha(110);
    painter.setPen(QPen(inner, 1));
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void PlainTextBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    update();
    viewport()->update();
}

void PlainTextBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    // Composing ends with the focus; what the input method commits arrives
    // on its own.
    m_preedit.clear();
    update();
    viewport()->update();
}

// ---- Drops ------------------------------------------------------------------

void PlainTextBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    event->acceptProposedAction();
    m_dropCaret = HitAt(event->position().toPoint());
    viewport()->update();
}

void PlainTextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    event->acceptProposedAction();
    m_dropCaret = HitAt(event->position().toPoint());
    viewport()->update();
}

void PlainTextBox::dragLeaveEvent(QDragLeaveEvent*) {
    m_dropCaret = -1;
    viewport()->update();
}

void PlainTextBox::dropEvent(QDropEvent* event) {
    m_dropCaret = -1;
    viewport()->update();
    if (!event->mimeData()->hasText()) return event->ignore();
    // Copied, never moved: the text the box shows comes from its owner.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int at = PositionAt(event->position().toPoint());
    emit EditRequested(at, at, event->mimeData()->text());
}

}  // namespace qtfront
