/*
 * Keeps the shown text in one of three forms: a copy of its own, the owner's characters in place
 * (m_external), or the owner's one-byte characters (m_narrow). Every change goes through
 * TextChanged, which widens the changed range to whole pairs and brings WrappedLines and
 * LineBreakPairs up to date from that range alone. Inside the box, positions are units of the
 * text; public calls convert them with m_pairs.ShownAt and TextAt. Painting and hit tests shape
 * one wrapped line at a time with QTextLayout through LayLine. The caret's line-end display
 * (m_lineEndPos) and the x kept over vertical moves (m_goalPos, m_goalX) are dropped whenever
 * lines are wrapped again.
 */
#include "qt/textbox/PlainTextBox.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

#include "qt/accessible/AccessibleTextBox.h"

namespace qtfront {

namespace {

// The gap in pixels between each side of the viewport and the text; the wrap width, caret x and
// hit tests all take it off.
constexpr int kMarginX = 2;
constexpr int kMarginTop = 1;
// Tab stops lie every eight average character widths of the font, both in wrapping and in each
// line's layout.
constexpr int kTabChars = 8;

// A character of the Basic Multilingual Plane is measured as one QChar, one beyond U+FFFF as the
// surrogate pair QString::fromUcs4 makes. The metrics are captured by value, so a font change
// needs a new measure, which changeEvent sets.
WrappedLines::Measure MeasureWith(const QFont& font) {
    return [metrics = QFontMetricsF(font)](char32_t c) {
        return c < 0x10000 ? metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)))
                           : metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
    };
}

// The length of the common start of two texts: memcmp finds the block that
// differs at the speed of memory, which matters for texts of millions of
// characters compared on every keystroke.
qsizetype CommonPrefix(const QChar* a, const QChar* b, qsizetype length) {
    // Example: with length 10000 and the first difference at 5000, the block at 0 compares equal,
    // the block at 4096 does not, and std::mismatch then walks from 4096 to find 5000.
    constexpr qsizetype kBlock = 4096;
    qsizetype done = 0;
    while (done + kBlock <= length && std::memcmp(a + done, b + done, kBlock * sizeof(QChar)) == 0) done += kBlock;
    // The distance from a to the first mismatch is the prefix length; it equals length when the
    // texts agree throughout.
    return std::mismatch(a + done, a + length, b + done).first - a;
}

// Each line break as the box shows it, a '\n': what is left of "\r" once
// the pairs are done stands alone.
QString& ShowBreaks(QString& text) {
    // Pairs are replaced first so that "\r\n" becomes one '\n' rather than two; "a\r\nb\rc"
    // becomes "a\nb\nc". A text without '\r' is left as it is.
    if (text.contains(u'\r')) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

}  // namespace

// The measure is taken from the font at construction; changeEvent replaces it, the line height and
// the tab width together.
PlainTextBox::PlainTextBox(QWidget* parent) : QAbstractScrollArea(parent), m_lines(MeasureWith(font())) {
    // Input-method events reach the box although it never edits; what they compose goes out
    // through EditRequested.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Lines wrap at the viewport width, so nothing ever needs scrolling sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAcceptDrops(true);
    // One step of the vertical bar is one line: its value is the first line shown.
    verticalScrollBar()->setSingleStep(1);
    m_lineHeight = QFontMetrics(font()).lineSpacing();
    m_lines.SetTabWidth(kTabChars * QFontMetricsF(font()).averageCharWidth());
    Relayout();
}

PlainTextBox::~PlainTextBox() = default;

// ---- Text, selection, scrolling --------------------------------------------

QString PlainTextBox::Text() const { return ShownUnits(0, Size()); }

QChar PlainTextBox::CharAt(int i) const {
    // i is a shown position; TextAt gives the unit it stands on, which for a pair is its '\r',
    // returned as '\n'.
    const QChar c = UnitAt(m_pairs.TextAt(i));
    return c == u'\r' ? QChar(u'\n') : c;
}

QString PlainTextBox::Units(int start, int length) const {
    const int size = Size();
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    // Both forms build a new QString of their own, so what is returned never points into the
    // owner's text.
    if (m_narrow) return QString(QLatin1StringView(m_bytes.data() + start, length));
    return QString(m_text.constData() + start, length);
}

QString PlainTextBox::ShownUnits(int start, int end) const {
    QString part = Units(start, end - start);
    return ShowBreaks(part);
}

// start and length are shown positions, clamped to the shown length; both ends are then mapped to
// text positions, so a pair in the range is taken whole and comes out as one '\n'.
QString PlainTextBox::Part(int start, int length) const {
    const int size = TextLength();
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    return ShownUnits(m_pairs.TextAt(start), m_pairs.TextAt(start + length));
}

void PlainTextBox::SetText(QStringView text) {
    // The diff below edits m_text in place, so it needs characters of the box's own; a text shown
    // in place or as bytes is copied into m_text first.
    if (m_narrow || m_external) {
        // From now on the box keeps a copy of its own.
        m_text = Units(0, Size());
        m_narrow = m_external = false;
        m_bytes = {};
    }
    // Only the range between the common start and the common end changes.
    const qsizetype oldSize = m_text.size();
    const qsizetype shorter = std::min(oldSize, text.size());
    const QChar* oldChars = m_text.constData();
    const QChar* newChars = text.data();
    const qsizetype prefix = CommonPrefix(oldChars, newChars, shorter);
    // Equal texts change nothing, not even the selection or the scroll position.
    if (prefix == oldSize && prefix == text.size()) return;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && oldChars[oldSize - 1 - suffix] == newChars[text.size() - 1 - suffix]) ++suffix;

    const QStringView inserted = text.mid(prefix, text.size() - suffix - prefix);
    // Assistive technologies hear what went; only they need a copy of it.
    const QString removed = QAccessible::isActive() ? m_text.mid(prefix, oldSize - suffix - prefix) : QString();
    m_text.replace(prefix, oldSize - suffix - prefix, inserted.data(), inserted.size());
    // The old end is oldSize - suffix and the new end text.size() - suffix; every unit after them
    // is equal in both texts.
    TextChanged(static_cast<int>(prefix), static_cast<int>(oldSize - suffix), static_cast<int>(text.size() - suffix),
                removed);
}

void PlainTextBox::ShowText(QStringView text, int start, int oldEnd, int newEnd, QStringView removed) {
    // m_text points into the owner's buffer without a copy and is valid only until the next call.
    m_text = QString::fromRawData(text.data(), text.size());
    m_external = true;
    m_narrow = false;
    m_bytes = {};
    // A change with empty ranges still takes the new buffer, but needs no wrapping and no
    // announce.
    if (start == oldEnd && start == newEnd) return;
    TextChanged(start, oldEnd, newEnd, QAccessible::isActive() ? removed.toString() : QString());
}

void PlainTextBox::ShowText(QLatin1StringView text, int start, int oldEnd, int newEnd, QStringView removed) {
    m_bytes = text;
    m_narrow = true;
    m_text = QString();
    m_external = false;
    if (start == oldEnd && start == newEnd) return;
    TextChanged(start, oldEnd, newEnd, QAccessible::isActive() ? removed.toString() : QString());
}

void PlainTextBox::WrapAll(double width) {
    if (m_narrow) m_lines.Wrap(m_bytes, width);
    else m_lines.Wrap(m_text, width);
}

void PlainTextBox::TextChanged(int start, int oldEnd, int newEnd, QString removed) {
    // The change taken to whole pairs, on both sides: a "\r" before it, or
    // a "\n" after it, may have made or left a pair with what changed.
    const bool telling = QAccessible::isActive();
    // Example: inserting "\nb" at 2 into "a\r" gives start 2, which moves to 1, so the new pair at
    // 1 is found and the line holding the "\r" is wrapped again.
    if (start > 0 && UnitAt(start - 1) == u'\r') {
        --start;
        if (telling) removed.prepend(u'\r');
    }
    // Both ends move together, because the "\n" is unchanged text that now belongs to the range
    // being looked at again.
    if (newEnd < Size() && UnitAt(newEnd) == u'\n') {
        ++oldEnd;
        ++newEnd;
        if (telling) removed.append(u'\n');
    }
    if (m_narrow) {
        m_lines.Update(m_bytes, start, oldEnd, newEnd);
        m_pairs.Update(m_bytes, start, oldEnd, newEnd);
    } else {
        m_lines.Update(m_text, start, oldEnd, newEnd);
        m_pairs.Update(m_text, start, oldEnd, newEnd);
    }
    // Within the text, and never inside a pair.
    const auto fit = [this](int position) {
        position = std::min(position, Size());
        return position > 0 && UnitAt(position - 1) == u'\r' && position < Size() && UnitAt(position) == u'\n'
                   ? position - 1
                   : position;
    };
    // Checked before the assignments, so a caret moved only by this fit is still announced as a
    // selection change.
    const bool moved = fit(m_anchor) != m_anchor || fit(m_position) != m_position;
    m_anchor = fit(m_anchor);
    m_position = fit(m_position);
    // The lines were wrapped again, so the kept line-end display and goal x no longer apply.
    m_lineEndPos = m_goalPos = -1;
    UpdateScrollRange();
    viewport()->update();
    NotifyInputMethod();
    if (!telling) return;
    // Assistive technologies get shown positions and texts with each break one '\n'; start is a
    // text position and is mapped first.
    AccessibleTextBox::AnnounceReplaced(this, m_pairs.ShownAt(start), ShowBreaks(removed), ShownUnits(start, newEnd));
    if (moved) AccessibleTextBox::AnnounceSelection(this);
}

void PlainTextBox::SetSelection(int anchor, int position) { Select(TextPosition(anchor), TextPosition(position)); }

void PlainTextBox::Select(int anchor, int position) {
    const int size = Size();
    anchor = std::clamp(anchor, 0, size);
    position = std::clamp(position, 0, size);
    // Nothing changed, so nothing is repainted or announced to input methods and assistive
    // technologies.
    if (anchor == m_anchor && position == m_position) return;
    m_anchor = anchor;
    m_position = position;
    // The line-end display lasts only while the caret stays where it was put.
    if (position != m_lineEndPos) m_lineEndPos = -1;
    RestartBlink();
    viewport()->update();
    NotifyInputMethod();
    AccessibleTextBox::AnnounceSelection(this);
}

void PlainTextBox::EnsureCaretVisible() {
    const int line = CaretLine();
    const int first = FirstVisibleLine();
    if (line < first) verticalScrollBar()->setValue(line);
    else if (line >= first + VisibleLines()) verticalScrollBar()->setValue(line - VisibleLines() + 1);
}

void PlainTextBox::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

int PlainTextBox::FirstVisibleLine() const { return verticalScrollBar()->value(); }

// Example: height 101, top margin 1 and line height 20 give (101 - 1) / 20 = 5 lines; a box lower
// than one line still counts one.
int PlainTextBox::VisibleLines() const {
    // The size the viewport has once laid out, also while the box is hidden.
    return std::max(1, (maximumViewportSize().height() - kMarginTop) / m_lineHeight);
}

int PlainTextBox::LineTop(int line) const { return kMarginTop + (line - FirstVisibleLine()) * m_lineHeight; }

void PlainTextBox::Relayout() {
    // Both side margins come off the width, with at least 1 left. An unchanged width keeps the
    // wrap, so a resize in height alone costs nothing here.
    const double width = std::max(1, maximumViewportSize().width() - 2 * kMarginX);
    if (width == m_lines.Width()) return;
    // The line shown first keeps showing first.
    const int firstShown = m_lines.Start(std::min(FirstVisibleLine(), m_lines.Count() - 1));
    WrapAll(width);
    m_lineEndPos = m_goalPos = -1;
    UpdateScrollRange();
    verticalScrollBar()->setValue(m_lines.LineOf(firstShown));
    viewport()->update();
    NotifyInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

void PlainTextBox::UpdateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const int visible = VisibleLines();
    bar->setPageStep(visible);
    // The largest value puts the last line at the bottom: 100 lines with 10 visible give the range
    // 0 to 90.
    bar->setRange(0, std::max(0, m_lines.Count() - visible));
}

// Any scroll, by the bar or by setValue, repaints and tells the input method where the caret now
// stands.
void PlainTextBox::scrollContentsBy(int, int) {
    viewport()->update();
    NotifyInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

// ---- Lines on screen -------------------------------------------------------

void PlainTextBox::LayLine(int line, QTextLayout& layout, bool withPreedit) const {
    const int start = m_lines.Start(line);
    layout.clearLayout();
    // Only the line's content up to ContentEnd goes into the layout, so its break is neither
    // shaped nor drawn.
    layout.setText(Units(start, ContentEnd(line) - start));
    layout.setFont(font());
    if (withPreedit && ComposingOn(line)) {
        // The composed text goes in at the caret and pushes the rest along.
        const int at = m_position - start;
        layout.setPreeditArea(at, m_preedit);
        QList<QTextLayout::FormatRange> formats = m_preeditFormats;
        for (QTextLayout::FormatRange& range : formats) range.start += at;
        layout.setFormats(formats);
    } else {
        layout.setPreeditArea(-1, QString());
        layout.clearFormats();
    }
    QTextOption option;
    // The line is already wrapped by m_lines, so the layout must not wrap it again, and its tabs
    // stop where WrappedLines measured them.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(m_lines.TabWidth());
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

QRect PlainTextBox::CaretRectOf(int position) const {
    position = std::clamp(position, 0, Size());
    const int line = m_lines.LineOf(position);
    QTextLayout layout;
    LayLine(line, layout);
    const qreal x = layout.lineAt(0).cursorToX(position - m_lines.Start(line));
    return QRect(kMarginX + qRound(x), LineTop(line), 1, m_lineHeight);
}

int PlainTextBox::CaretLine() const {
    // A caret put at the end of a wrapped line shows on that line only while it still stands where
    // the next line starts; otherwise LineOf gives the line starting there.
    if (m_position == m_lineEndPos && m_lineEndLine + 1 < m_lines.Count() &&
        m_lines.Start(m_lineEndLine + 1) == m_position)
        return m_lineEndLine;
    return m_lines.LineOf(m_position);
}

QRect PlainTextBox::CaretRect() const {
    const int line = CaretLine();
    QTextLayout layout;
    LayLine(line, layout, true);
    int inLine = m_position - m_lines.Start(line);
    // While composing, the caret stands inside the preedit, m_preeditCursor units after its start.
    if (ComposingOn(line)) inLine += m_preeditCursor;
    return QRect(kMarginX + qRound(ShownCaretX(layout, inLine)), LineTop(line), 1, m_lineHeight);
}

qreal PlainTextBox::ShownCaretX(const QTextLayout& layout, int inLine) const {
    // After blanks that hang past the edge, the caret stays at the edge.
    const qreal right = maximumViewportSize().width() - kMarginX - 1;
    // The upper bound is kept at least 0 so that a viewport narrower than its margins still gives
    // a valid range for std::clamp.
    return std::clamp(layout.lineAt(0).cursorToX(inLine), qreal(0), std::max(qreal(0), right));
}

void PlainTextBox::DrawCaret(QPainter& painter, const QTextLayout& layout, const QPointF& origin, int inLine) const {
    const QTextLine line = layout.lineAt(0);
    // The caret spans the line's ascent plus descent from the line's top, not the full line
    // spacing.
    painter.fillRect(QRectF(origin.x() + ShownCaretX(layout, inLine), origin.y(), 1, line.ascent() + line.descent()),
                     painter.pen().brush());
}

qreal PlainTextBox::XAt(int position, int line) const {
    QTextLayout layout;
    LayLine(line, layout);
    return layout.lineAt(0).cursorToX(position - m_lines.Start(line));
}

int PlainTextBox::PositionInLine(int line, qreal x) const {
    QTextLayout layout;
    LayLine(line, layout);
    const int inLine = layout.lineAt(0).xToCursor(x);
    // An x past the text is clamped to the line's length, so the result stays on this line.
    return m_lines.Start(line) + std::clamp(inLine, 0, static_cast<int>(layout.text().size()));
}

void PlainTextBox::ShowAtLineEnd(int position, int line) {
    // The line-end display is set only when the position is also where the next line starts; any
    // other position clears it.
    const bool atWrap = line + 1 < m_lines.Count() && m_lines.Start(line + 1) == position;
    m_lineEndPos = atWrap ? position : -1;
    m_lineEndLine = line;
}

int PlainTextBox::LineMoveTarget(LineMove move, int from) {
    // from and the result are shown positions; the move itself works on text positions.
    return m_pairs.ShownAt(MoveTarget(move, TextPosition(from)));
}

int PlainTextBox::MoveTarget(LineMove move, int from) {
    from = std::clamp(from, 0, Size());
    // The caret's own position uses CaretLine, so a caret shown at a wrapped line's end moves from
    // that line, not from the next.
    const int line = from == m_position ? CaretLine() : m_lines.LineOf(from);
    int target = from;
    int targetLine = line;
    switch (move) {
        case LineMove::Start: target = m_lines.Start(line); break;
        case LineMove::End: {
            // A line wrapped after a blank ends before it, as in Qt's own
            // boxes: what is typed next stays on this line.
            target = ContentEnd(line);
            const bool wrapped = line + 1 < m_lines.Count() && target == m_lines.Start(line + 1);
            // Example: "hello world" wrapped as "hello " and "world": End on the first line goes
            // to 5, before the blank, not to 6.
            if (wrapped && target > m_lines.Start(line) && UnitAt(target - 1).isSpace()) --target;
            break;
        }
        case LineMove::Up:
        case LineMove::Down:
        case LineMove::PageUp:
        case LineMove::PageDown: {
            const bool page = move == LineMove::PageUp || move == LineMove::PageDown;
            const bool up = move == LineMove::Up || move == LineMove::PageUp;
            const int step = (page ? VisibleLines() : 1) * (up ? -1 : 1);
            // On the first or last line already, a key that would leave the text does not move the
            // caret.
            targetLine = std::clamp(line + step, 0, m_lines.Count() - 1);
            if (targetLine == line) return from;
            // The x the caret had when a run of such keys began.
            const qreal x = from == m_goalPos ? m_goalX : XAt(from, line);
            // A page key scrolls the view with the caret.
            if (page) verticalScrollBar()->setValue(FirstVisibleLine() + targetLine - line);
            target = PositionInLine(targetLine, x);
            // The goal is kept so that the next vertical key, starting where this one ended, aims
            // at the same x: down from x 120 onto a short line, then down again onto a long one,
            // returns to x 120.
            m_goalPos = target;
            m_goalX = x;
            ShowAtLineEnd(target, targetLine);
            return target;
        }
    }
    // Start and End also set the line-end display, so End on a line wrapped without a trailing
    // blank shows the caret at that line's end.
    ShowAtLineEnd(target, targetLine);
    return target;
}

int PlainTextBox::RowAt(int y) const {
    // With -1, HitAt picks the line above the first one shown, if there is one.
    if (y < kMarginTop) return -1;
    const int row = (y - kMarginTop) / m_lineHeight;
    // Below the last whole line, inside the box: that line.
    return y < viewport()->height() ? std::min(row, VisibleLines() - 1) : row;
}

int PlainTextBox::HitAt(const QPoint& point) const {
    const int row = RowAt(point.y());
    // Rows above or below the viewport reach lines out of view, clamped to the text's lines.
    const int line = std::clamp(FirstVisibleLine() + row, 0, m_lines.Count() - 1);
    QTextLayout layout;
    LayLine(line, layout);
    const int inLine = layout.lineAt(0).xToCursor(point.x() - kMarginX);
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
    // A selected line break is drawn as wide as a space.
    const int breakWidth = QFontMetrics(font()).horizontalAdvance(QLatin1Char(' '));

    QTextLayout layout;
    const int caretLine = CaretLine();
    // Whole lines only: a line the box's height would cut is not drawn.
    const int last = std::min({m_lines.Count() - 1, FirstVisibleLine() + VisibleLines() - 1,
                               FirstVisibleLine() + event->rect().bottom() / m_lineHeight + 1});
    for (int line = FirstVisibleLine() + std::max(0, event->rect().top() - kMarginTop) / m_lineHeight; line <= last;
         ++line) {
        LayLine(line, layout, true);
        const int start = m_lines.Start(line);
        const int end = ContentEnd(line);
        // Positions of the line in the layout, past the text being composed.
        const bool composing = ComposingOn(line);
        // Example: with preedit "ab" at caret 5 on a line starting at 0, position 7 is 9 in the
        // layout.
        const auto shown = [&](int position) {
            return position - start + (composing && position >= m_position ? int(m_preedit.size()) : 0);
        };
        const QPointF origin(kMarginX, LineTop(line));
        QList<QTextLayout::FormatRange> ranges;
        if (selStart < end && selEnd > start) {
            const int from = shown(std::max(selStart, start));
            // The selection clipped to this line and turned into layout positions.
            ranges.append({from, shown(std::min(selEnd, end)) - from, selected});
        }
        layout.draw(&painter, origin, ranges);
        // A selected line break shows as a selected blank after the line.
        const bool hasBreak = BreakAt(end);
        // selStart <= end lets a selection that starts at the break itself cover it.
        if (hasBreak && selStart <= end && selEnd > end)
            painter.fillRect(QRectF(origin.x() + layout.lineAt(0).naturalTextWidth(), origin.y(), breakWidth,
                                    m_lineHeight),
                             selected.background());
        if (hasFocus() && m_caretShown && caretLine == line) {
            // While composing, the input method's own cursor, if it shows one.
            if (!composing) DrawCaret(painter, layout, origin, m_position - start);
            else if (m_preeditCursorShown) DrawCaret(painter, layout, origin, m_position - start + m_preeditCursor);
        }
        // The drop caret is drawn with the layout's own one-pixel cursor, whether or not the box
        // has the focus.
        if (m_dropCaret >= 0 && m_lines.LineOf(m_dropCaret) == line)
            layout.drawCursor(&painter, origin, shown(m_dropCaret), 1);
    }
}

void PlainTextBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
    // The scroll range is updated again because Relayout returns early when only the height
    // changed.
    UpdateScrollRange();
}

void PlainTextBox::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // Line height, measure and tab width all follow the font. WrapAll at the same width wraps
    // again with the new measure, which Relayout would skip because the width is unchanged.
    m_lineHeight = QFontMetrics(font()).lineSpacing();
    m_lines.SetMeasure(MeasureWith(font()));
    m_lines.SetTabWidth(kTabChars * QFontMetricsF(font()).averageCharWidth());
    WrapAll(m_lines.Width());
    UpdateScrollRange();
    viewport()->update();
}

}  // namespace qtfront
