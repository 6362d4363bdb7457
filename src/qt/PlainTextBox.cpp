/*
 * Keeps the whole text in one string and its wrapped line starts in WrappedLines, which SetText
 * updates only across the changed range and Relayout rewraps when the width changes. Painting,
 * caret rectangles and hit testing each shape one line on demand through LayLine, so their cost
 * follows the lines in view, not the text's length. The vertical scroll bar counts whole lines:
 * its value is the first visible line. Mouse, input-method and drop events never change m_text;
 * selections go through SetSelection and edits leave as EditRequested for the owner to apply and
 * send back with SetText.
 */
#include "qt/PlainTextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

#include "qt/AccessibleTextBox.h"

namespace qtfront {

namespace {

// Pixel margins inside the viewport; painting, caret rectangles and hit testing all offset by
// them.
constexpr int kMarginX = 2;
constexpr int kMarginTop = 1;
constexpr int kAutoScrollMs = 50;
// Tab stops fall every eight average character widths, the same for wrapping and for shaping in
// LayLine.
constexpr int kTabChars = 8;

// Characters below 0x10000 are measured as one QChar; others as their surrogate pair.
WrappedLines::Measure MeasureWith(const QFont& font) {
    return [metrics = QFontMetricsF(font)](char32_t c) {
        return c < 0x10000 ? metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)))
                           : metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
    };
}

// For a double click: letters and digits make words, blanks make gaps,
// anything else stands alone.
int CharClass(QChar c) {
    if (c.isLetterOrNumber() || c == u'_') return 0;
    if (c == u' ' || c == u'\t') return 1;
    return 2;
}

// The length of the common start of two texts: memcmp finds the block that
// differs at the speed of memory, which matters for texts of millions of
// characters compared on every keystroke.
qsizetype CommonPrefix(const QChar* a, const QChar* b, qsizetype length) {
    // Both texts must hold at least length characters. Example: length 10000 compares blocks at 0
    // and 4096; if both match, done is 8192 and std::mismatch scans the last 1808 one by one. A
    // differing block is rescanned one by one from its start.
    constexpr qsizetype kBlock = 4096;
    qsizetype done = 0;
    while (done + kBlock <= length && std::memcmp(a + done, b + done, kBlock * sizeof(QChar)) == 0) done += kBlock;
    return std::mismatch(a + done, a + length, b + done).first - a;
}

}  // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QAbstractScrollArea(parent), m_lines(MeasureWith(font())) {
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAcceptDrops(true);
    verticalScrollBar()->setSingleStep(1);
    m_lineHeight = QFontMetrics(font()).lineSpacing();
    m_lines.SetTabWidth(kTabChars * QFontMetricsF(font()).averageCharWidth());
    Relayout();
}

PlainTextBox::~PlainTextBox() = default;

// ---- Text, selection, scrolling --------------------------------------------

void PlainTextBox::SetText(QStringView text) {
    // Only the range between the common start and the common end changes.
    const qsizetype oldSize = m_text.size();
    const qsizetype shorter = std::min(oldSize, text.size());
    const QChar* oldChars = m_text.constData();
    const QChar* newChars = text.data();
    const qsizetype prefix = CommonPrefix(oldChars, newChars, shorter);
    // Identical texts return here: nothing is rewrapped, repainted or announced.
    if (prefix == oldSize && prefix == text.size()) return;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && oldChars[oldSize - 1 - suffix] == newChars[text.size() - 1 - suffix]) ++suffix;

    const QStringView inserted = text.mid(prefix, text.size() - suffix - prefix);
    // Assistive technologies hear what went; only they need a copy of it.
    const bool announce = QAccessible::isActive();
    const QString removed = announce ? m_text.mid(prefix, oldSize - suffix - prefix) : QString();
    m_text.replace(prefix, oldSize - suffix - prefix, inserted.data(), inserted.size());
    // Passes the change's start, its end in the old text and its end in the new one; for the
    // example above 2, 2 and 3.
    m_lines.Update(m_text, static_cast<int>(prefix), static_cast<int>(oldSize - suffix),
                   static_cast<int>(text.size() - suffix));
    const int size = static_cast<int>(m_text.size());
    // The selection keeps its numbers and is not shifted by edits before it; only positions past
    // the new end are pulled back, and only then is assistive technology told of the selection.
    const bool clamped = m_anchor > size || m_position > size;
    m_anchor = std::min(m_anchor, size);
    m_position = std::min(m_position, size);
    UpdateScrollRange();
    viewport()->update();
    if (!announce) return;
    AccessibleTextBox::AnnounceReplaced(this, static_cast<int>(prefix), removed, inserted.toString());
    if (clamped) AccessibleTextBox::AnnounceSelection(this);
}

void PlainTextBox::SetSelection(int anchor, int position) {
    const int size = static_cast<int>(m_text.size());
    // Out-of-range positions are clamped to 0..size; an unchanged selection returns early without
    // restarting the blink or announcing.
    anchor = std::clamp(anchor, 0, size);
    position = std::clamp(position, 0, size);
    if (anchor == m_anchor && position == m_position) return;
    m_anchor = anchor;
    m_position = position;
    RestartBlink();
    viewport()->update();    AccessibleTextBox::AnnounceSelection(this);
}

void PlainTextBox::EnsureCaretVisible() {
    const int line = m_lines.LineOf(m_position);
    const int first = FirstVisibleLine();
    if (line < first) verticalScrollBar()->setValue(line);
    else if (line >= first + VisibleLines()) verticalScrollBar()->setValue(line - VisibleLines() + 1);
}

void PlainTextBox::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

int PlainTextBox::FirstVisibleLine() const { return verticalScrollBar()->value(); }

int PlainTextBox::VisibleLines() const {
    // The size the viewport has once laid out, also while the box is hidden.
    return std::max(1, (maximumViewportSize().height() - kMarginTop) / m_lineHeight);
}

// Lines above the first visible one get negative tops.
int PlainTextBox::LineTop(int line) const { return kMarginTop + (line - FirstVisibleLine()) * m_lineHeight; }

void PlainTextBox::Relayout() {
    const double width = std::max(1, maximumViewportSize().width() - 2 * kMarginX);
    // Only a change of width rewraps; resizing the height keeps the wrapping.
    if (width == m_lines.Width()) return;
    // The line shown first keeps showing first.
    const int firstShown = m_lines.Start(std::min(FirstVisibleLine(), m_lines.Count() - 1));
    m_lines.Wrap(m_text, width);
    UpdateScrollRange();
    verticalScrollBar()->setValue(m_lines.LineOf(firstShown));
    viewport()->update();
}

void PlainTextBox::UpdateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const int visible = VisibleLines();
    bar->setPageStep(visible);
    bar->setRange(0, std::max(0, m_lines.Count() - visible));
}

// Painting reads the scroll bar's value, so scrolling only repaints.
void PlainTextBox::scrollContentsBy(int, int) { viewport()->update(); }

// ---- Lines on screen -------------------------------------------------------

void PlainTextBox::LayLine(int line, QTextLayout& layout) const {
    const int start = m_lines.Start(line);
    layout.clearLayout();
    // The layout covers Start up to ContentEnd, which leaves the line break out.
    layout.setText(m_text.mid(start, m_lines.ContentEnd(m_text, line) - start));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(m_lines.TabWidth());
    layout.setTextOption(option);
    layout.beginLayout();
    // One line without wrapping: WrappedLines has already chosen where lines break.
    layout.createLine();
    layout.endLayout();
}

QRect PlainTextBox::CaretRectAt(int position) const {
    position = std::clamp(position, 0, static_cast<int>(m_text.size()));
    const int line = m_lines.LineOf(position);
    QTextLayout layout;
    LayLine(line, layout);
    const qreal x = layout.lineAt(0).cursorToX(position - m_lines.Start(line));
    // One pixel wide and a full line high, rounded to whole pixels.
    return QRect(kMarginX + qRound(x), LineTop(line), 1, m_lineHeight);
}

int PlainTextBox::PositionAt(const QPoint& point) const {
    // Points above the top margin count as the row before the first visible one; clamping below
    // turns rows past either end into the first or last line.
    const int row = point.y() < kMarginTop ? -1 : (point.y() - kMarginTop) / m_lineHeight;
    const int line = std::clamp(FirstVisibleLine() + row, 0, m_lines.Count() - 1);
    QTextLayout layout;
    LayLine(line, layout);
    const int inLine = layout.lineAt(0).xToCursor(point.x() - kMarginX);
    // Clamped to the line's length, so a point right of the text lands before the line break, not
    // after it.
    return m_lines.Start(line) + std::clamp(inLine, 0, static_cast<int>(layout.text().size()));
}

void PlainTextBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    // A box without the focus keeps its selection but does not show it.
    const int selStart = hasFocus() ? std::min(m_anchor, m_position) : 0;
    const int selEnd = hasFocus() ? std::max(m_anchor, m_position) : 0;
    const int breakWidth = QFontMetrics(font()).horizontalAdvance(QLatin1Char(' '));

    QTextLayout layout;
    // Only lines under the repainted rectangle are drawn. Example: line height 20 and a rectangle
    // from 45 down start two lines below the first visible one; the +1 covers a line cut by the
    // bottom edge.
    const int last = std::min(m_lines.Count() - 1, FirstVisibleLine() + event->rect().bottom() / m_lineHeight + 1);
    for (int line = FirstVisibleLine() + std::max(0, event->rect().top() - kMarginTop) / m_lineHeight; line <= last;
         ++line) {
        LayLine(line, layout);
        const int start = m_lines.Start(line);
        const int end = start + static_cast<int>(layout.text().size());
        const QPointF origin(kMarginX, LineTop(line));
        QList<QTextLayout::FormatRange> ranges;
        if (selStart < end && selEnd > start)
            ranges.append({std::max(selStart, start) - start, std::min(selEnd, end) - std::max(selStart, start), selected});
        layout.draw(&painter, origin, ranges);
        // A selected line break shows as a selected blank after the line.
        const bool hasBreak = end < m_text.size() && m_text[end] == u'\n';
        // The break is the character at end; it counts as selected when the selection reaches past
        // it. It shows as one space's width.
        if (hasBreak && selStart <= end && selEnd > end)
            painter.fillRect(QRectF(origin.x() + layout.lineAt(0).naturalTextWidth(), origin.y(), breakWidth,
                                    m_lineHeight),
                             selected.background());
        const bool caretHere = hasFocus() && m_caretShown && m_lines.LineOf(m_position) == line;
        if (caretHere) layout.drawCursor(&painter, origin, m_position - start, 1);
        // The drop caret is drawn whether or not the box has focus.
        if (m_dropCaret >= 0 && m_lines.LineOf(m_dropCaret) == line)
            layout.drawCursor(&painter, origin, m_dropCaret - start, 1);
    }
    if (!m_preedit.isEmpty() && hasFocus()) {
        // The text being composed, over the text at the caret.
        const QRect caret = CaretRectAt(m_position);
        QFont underlined = font();
        underlined.setUnderline(true);
        // The box is filled with the base colour so the text beneath is hidden, and widened by 2
        // pixels.
        const QRect box(caret.topLeft(), QSize(QFontMetrics(underlined).horizontalAdvance(m_preedit) + 2, m_lineHeight));
        painter.fillRect(box, palette().brush(group, QPalette::Base));
        painter.setFont(underlined);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, m_preedit);
    }
}

void PlainTextBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
    // Relayout returns early when only the height changes, yet the page size still follows it.
    UpdateScrollRange();
}

void PlainTextBox::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    m_lineHeight = QFontMetrics(font()).lineSpacing();
    m_lines.SetMeasure(MeasureWith(font()));
    m_lines.SetTabWidth(kTabChars * QFontMetricsF(font()).averageCharWidth());
    // Rewraps at the same width: Relayout would return early, since the width did not change.
    m_lines.Wrap(m_text, m_lines.Width());
    UpdateScrollRange();
    viewport()->update();
}

// ---- Mouse and caret -------------------------------------------------------

void PlainTextBox::MoveCaretTo(int position, bool extend) {
    // Extending keeps the anchor; otherwise the selection collapses to the caret.
    SetSelection(extend ? m_anchor : position, position);
}

void PlainTextBox::RestartBlink() {
    m_caretShown = true;
    // The flash time is a whole on-off cycle, so each toggle takes half. A flash time of 0 leaves
    // the caret always shown.
    const int interval = QApplication::cursorFlashTime() / 2;
    if (hasFocus() && interval > 0) m_blink.start(interval, this);
    else m_blink.stop();
}

void PlainTextBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    m_selecting = true;
    // Shift-click extends the selection from the existing anchor.
    MoveCaretTo(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void PlainTextBox::mouseMoveEvent(QMouseEvent* event) {
    // Moves after a double click or release are ignored, since m_selecting is false then.
    if (!m_selecting || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    MoveCaretTo(PositionAt(at), true);
    AutoScroll(at.y());
}

void PlainTextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    m_selecting = false;
    // An offset of 0 sets the step to 0, which stops auto-scrolling.
    AutoScroll(0);
}

void PlainTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int at = PositionAt(event->position().toPoint());
    const int line = m_lines.LineOf(at);
    const int lineStart = m_lines.Start(line);
    const int lineEnd = m_lines.ContentEnd(m_text, line);
    // An empty line selects nothing.
    if (lineStart == lineEnd) return;
    // The word under the pointer: the run of one kind of character around it.
    const int probe = std::min(at, lineEnd - 1);
    const int kind = CharClass(m_text[probe]);
    int start = probe;
    int end = probe + 1;
    while (start > lineStart && CharClass(m_text[start - 1]) == kind) --start;
    while (end < lineEnd && CharClass(m_text[end]) == kind) ++end;
    // Cleared so the moves that follow do not turn the word into a drag selection.
    m_selecting = false;
    SetSelection(start, end);
}

void PlainTextBox::AutoScroll(int y) {
    // y is in viewport coordinates: above the top scrolls up one line per tick, below the bottom
    // scrolls down.
    m_autoScrollStep = y < 0 ? -1 : y > viewport()->height() ? 1 : 0;
    if (m_autoScrollStep != 0 && m_selecting) m_autoScroll.start(kAutoScrollMs, this);
    else m_autoScroll.stop();
}

void PlainTextBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        // Only the caret's rectangle is repainted.
        viewport()->update(CaretRectAt(m_position));
    } else if (event->timerId() == m_autoScroll.timerId()) {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() + m_autoScrollStep);
        // The pointer may stand still outside the viewport, sending no moves, so each tick reads
        // its position and extends the selection there.
        MoveCaretTo(PositionAt(viewport()->mapFromGlobal(QCursor::pos())), true);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void PlainTextBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void PlainTextBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    // Repainting hides the caret and the selection while unfocused.
    viewport()->update();
}

// ---- Input methods and drops -----------------------------------------------

void PlainTextBox::inputMethodEvent(QInputMethodEvent* event) {
    m_preedit = event->preeditString();
    int start = std::min(m_anchor, m_position);
    int end = std::max(m_anchor, m_position);
    if (event->replacementLength() > 0) {
        // The replacement is relative to the caret and clamped to the text. Example: caret 10,
        // start -3, length 3 replace 7..10.
        start = std::clamp(m_position + event->replacementStart(), 0, static_cast<int>(m_text.size()));
        end = std::clamp(start + event->replacementLength(), start, static_cast<int>(m_text.size()));
    }
    // Text being composed changes nothing yet; a commit, or the input
    // method taking back text around the caret, does.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        emit EditRequested(start, end, event->commitString());
    viewport()->update();
    event->accept();
}

QVariant PlainTextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    const int line = m_lines.LineOf(m_position);
    const int lineStart = m_lines.Start(line);
    const int lineEnd = m_lines.ContentEnd(m_text, line);
    switch (query) {
        case Qt::ImEnabled: return true;
        case Qt::ImHints: return QVariant(static_cast<int>(Qt::ImhMultiLine));
        case Qt::ImFont: return font();
        // Translated by the viewport's offset into the widget's coordinates.
        case Qt::ImCursorRectangle: return CaretRectAt(m_position).translated(viewport()->pos());
        // The input method sees only the caret's wrapped line, and positions relative to its
        // start. Example: a line starting at 100 with the caret at 105 reports 5.
        case Qt::ImSurroundingText: return m_text.mid(lineStart, lineEnd - lineStart);
        case Qt::ImCursorPosition: return m_position - lineStart;
        // The anchor is clamped into the line, so a selection reaching other lines is cut at its
        // edges.
        case Qt::ImAnchorPosition: return std::clamp(m_anchor, lineStart, lineEnd) - lineStart;
        case Qt::ImCurrentSelection: {
            const int start = std::min(m_anchor, m_position);
            return m_text.mid(start, std::max(m_anchor, m_position) - start);
        }
        default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void PlainTextBox::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying text are accepted; the drop caret follows the pointer.
    if (!event->mimeData()->hasText()) return event->ignore();
    event->acceptProposedAction();
    m_dropCaret = PositionAt(event->position().toPoint());
    viewport()->update();
}

void PlainTextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    event->acceptProposedAction();
    m_dropCaret = PositionAt(event->position().toPoint());
    viewport()->update();
}

void PlainTextBox::dragLeaveEvent(QDragLeaveEvent*) {
    // -1 hides the drop caret.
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
    // An empty range at the drop point asks for an insertion.
    emit EditRequested(at, at, event->mimeData()->text());
}

}  // namespace qtfront
