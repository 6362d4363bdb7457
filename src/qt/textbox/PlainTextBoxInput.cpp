// The text box and input methods: what it tells them, and the text they
// compose and commit.
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <algorithm>

#include "qt/textbox/PlainTextBox.h"

namespace qtfront {

namespace {

// An input method sees this much of the paragraph on each side of the caret:
// enough for any word it reconsiders, little enough for texts of millions.
constexpr int kSurroundingChars = 512;

}  // namespace

void PlainTextBox::NotifyInputMethod(Qt::InputMethodQueries queries) {
    if (hasFocus()) QGuiApplication::inputMethod()->update(queries);
}

void PlainTextBox::SurroundingRange(int& start, int& end) const {
    // Positions of the text: the paragraph has no line break, so that they
    // count as the input method's do.
    const int size = Size();
    start = m_position;
    while (start > 0 && m_position - start < kSurroundingChars && !BreakAt(start - 1)) --start;
    end = m_position;
    while (end < size && end - m_position < kSurroundingChars && !BreakAt(end)) ++end;
    // Never half a surrogate pair. Only a range cut short by the limit can
    // split one; a caret at the end of the text (after a line break, the
    // range is empty) has no character after it to look at.
    if (start > 0 && start < m_position && UnitAt(start).isLowSurrogate()) ++start;
    if (end > m_position && end < size && UnitAt(end).isLowSurrogate()) --end;
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent* event) {
    // Asked for in the positions the box tells.
    const int size = TextLength();
    int start = std::min(Anchor(), Position());
    int end = std::max(Anchor(), Position());
    if (event->replacementLength() > 0) {
        start = std::clamp(Position() + event->replacementStart(), 0, size);
        end = std::clamp(start + event->replacementLength(), start, size);
    }
    m_preedit = event->preeditString();
    m_preeditCursor = static_cast<int>(m_preedit.size());
    m_preeditCursorShown = true;
    m_preeditFormats.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = std::clamp(attribute.start, 0, static_cast<int>(m_preedit.size()));
            m_preeditCursorShown = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) m_preeditFormats.append({attribute.start, attribute.length, format});
        }
    }
    // Text being composed changes nothing yet; a commit, or the input
    // method taking back text around the caret, does.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        emit EditRequested(start, end, event->commitString());
    RestartBlink();
    viewport()->update();
    NotifyInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
    event->accept();
}

QVariant PlainTextBox::inputMethodQuery(Qt::InputMethodQuery query) const { return inputMethodQuery(query, {}); }

QVariant PlainTextBox::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    int start = 0;
    int end = 0;
    SurroundingRange(start, end);
    const QPoint offset = viewport()->pos();
    switch (query) {
        case Qt::ImEnabled: return testAttribute(Qt::WA_InputMethodEnabled);
        case Qt::ImHints: return QVariant(static_cast<int>(inputMethodHints() | Qt::ImhMultiLine));
        case Qt::ImReadOnly: return false;
        case Qt::ImFont: return font();
        case Qt::ImCursorRectangle: return CaretRect().translated(offset);
        case Qt::ImAnchorRectangle:
            return (m_anchor == m_position ? CaretRect() : CaretRectOf(m_anchor)).translated(offset);
        case Qt::ImMaximumTextLength: return m_maxLength > 0 ? QVariant(m_maxLength) : QVariant();
        case Qt::ImAbsolutePosition: return Position();
        case Qt::ImSurroundingText: return Units(start, end - start);
        case Qt::ImCursorPosition:
            // Asked with a point: the position there, within the same text.
            if (argument.canConvert<QPointF>()) {
                const int at = HitAt((argument.toPointF() - offset).toPoint());
                return std::clamp(at, start, end) - start;
            }
            return m_position - start;
        case Qt::ImAnchorPosition: return std::clamp(m_anchor, start, end) - start;
        case Qt::ImCurrentSelection: return ShownUnits(std::min(m_anchor, m_position), std::max(m_anchor, m_position));
        // A length asked for counts as the box does and may reach past line
        // breaks.
        case Qt::ImTextBeforeCursor: {
            const int length = argument.isValid() ? std::max(0, argument.toInt()) : m_position - start;
            const int from = std::max(0, Position() - length);
            return Part(from, Position() - from);
        }
        case Qt::ImTextAfterCursor: {
            const int length = argument.isValid() ? std::max(0, argument.toInt()) : end - m_position;
            return Part(Position(), length);
        }
        default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

}  // namespace qtfront
