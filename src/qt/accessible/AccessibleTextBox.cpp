/*
 * Shows a PlainTextBox to assistive technologies as an editable multi-line text, reading offsets,
 * lines and character rectangles straight from the box. The box reports its own changes through
 * AnnounceReplaced, which passes them through the box's WholeCharacterChanges so a surrogate pair
 * is told whole, and through AnnounceSelection, which sends a caret or selection event. What an
 * assistive technology asks to select or edit never touches the box directly: Select runs the
 * selection on the dialog model through the window, and Replace emits the box's EditRequested. All
 * offsets here count UTF-16 units of the box's text; TextPosition turns them into the model's
 * positions.
 */
#include "qt/accessible/AccessibleTextBox.h"

#include <QScrollBar>
#include <algorithm>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/accessible/AccessibleGroup.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"

namespace qtfront {

using namespace platform;

AccessibleTextBox::AccessibleTextBox(PlainTextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

namespace {

// Picks one event per change: an insert when nothing was removed, a removal when nothing was
// inserted, an update when both happened. Changes with both sides empty never reach here, since
// AnnounceReplaced drops them and Tell leaves them out.
void Announce(PlainTextBox* box, const TextChange& change) {
    if (change.removed.isEmpty()) {
        QAccessibleTextInsertEvent event(box, change.start, change.inserted);
        QAccessible::updateAccessibility(&event);
    } else if (change.inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(box, change.start, change.removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(box, change.start, change.removed, change.inserted);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

void AccessibleTextBox::AnnounceReplaced(PlainTextBox* box, int start, const QString& removed,
                                         const QString& inserted) {
    if (removed.isEmpty() && inserted.isEmpty()) return;
    TextChange change{start, removed, inserted};
    // The box's own interface holds any half pair between calls; when the box's interface is not
    // an AccessibleTextBox, the change is told as it came, halves and all.
    auto* iface = dynamic_cast<AccessibleTextBox*>(QAccessible::queryAccessibleInterface(box));
    if (!iface) return Announce(box, change);
    // A character at a time, never half of one.
    for (const TextChange& told :
         iface->m_changes.Tell(std::move(change), box->TextLength(), [box](int i) { return box->CharAt(i); }))
        Announce(box, told);
}

void AccessibleTextBox::AnnounceSelection(PlainTextBox* box) {
    // When no assistive technology is active, nothing is sent.
    if (!QAccessible::isActive()) return;
    const int anchor = box->Anchor();
    const int caret = box->Position();
    // No selection means only the caret moved. Otherwise the selection goes out in order with the
    // caret as one of its ends: anchor 10 and caret 4 give the selection 4 to 10 with the cursor
    // at 4.
    if (anchor == caret) {
        QAccessibleTextCursorEvent event(box, caret);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextSelectionEvent event(box, std::min(anchor, caret), std::max(anchor, caret));
        event.setCursorPosition(caret);
        QAccessible::updateAccessibility(&event);
    }
}

// The constructor takes only a PlainTextBox, so the widget is always one and the static cast
// holds.
PlainTextBox* AccessibleTextBox::Box() const { return static_cast<PlainTextBox*>(widget()); }

QAccessible::State AccessibleTextBox::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString AccessibleTextBox::text(QAccessible::Text t) const {
    // The value is the box's whole text; other kinds of text, the name among them, are Qt's.
    if (t == QAccessible::Value) return Box()->Text();
    return QAccessibleWidget::text(t);
}

// Without these two casts an assistive technology could not reach the text and editing methods
// below.
void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

// ---- Selection and caret ---------------------------------------------------

void AccessibleTextBox::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // The box has one selection at most, index 0; any other index, or no selection, gives 0 and 0.
    if (selectionIndex != 0 || selectionCount() == 0) return;
    *startOffset = std::min(Box()->Anchor(), Box()->Position());
    *endOffset = std::max(Box()->Anchor(), Box()->Position());
}

// A selection exists only when anchor and caret differ.
int AccessibleTextBox::selectionCount() const { return Box()->Anchor() != Box()->Position() ? 1 : 0; }

// One selection is all a box has: a new one takes its place.
void AccessibleTextBox::addSelection(int startOffset, int endOffset) { Select(startOffset, endOffset); }

// Removing the selection collapses it onto the caret, which stays where it is.
void AccessibleTextBox::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Select(Box()->Position(), Box()->Position());
}

// Indexes other than 0 are ignored.
void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) Select(startOffset, endOffset);
}

int AccessibleTextBox::cursorPosition() const { return Box()->Position(); }

// The caret moves by selecting an empty range at the position.
void AccessibleTextBox::setCursorPosition(int position) { Select(position, position); }

// ---- Text ------------------------------------------------------------------

QString AccessibleTextBox::text(int startOffset, int endOffset) const {
    // A negative end means the end of the text; both offsets are kept inside the text, the end
    // never before the start.
    const int size = Box()->TextLength();
    if (endOffset < 0) endOffset = size;
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = std::clamp(endOffset, startOffset, size);
    // Offsets count UTF-16 units, as everywhere in Qt's accessibility; a
    // range is read out in whole characters, a pair it cuts with both halves.
    if (startOffset > 0 && startOffset < size && Box()->CharAt(startOffset).isLowSurrogate() &&
        Box()->CharAt(startOffset - 1).isHighSurrogate())
        --startOffset;
    // With a pair at 4 and 5, text(2, 5) widens its end to 6 and text(5, 8) its start to 4, so
    // neither half is read alone.
    if (endOffset > 0 && endOffset < size && Box()->CharAt(endOffset).isLowSurrogate() &&
        Box()->CharAt(endOffset - 1).isHighSurrogate())
        ++endOffset;
    // Part takes a start and a length.
    return Box()->Part(startOffset, endOffset - startOffset);
}

int AccessibleTextBox::characterCount() const { return Box()->TextLength(); }

int AccessibleTextBox::LineOf(int position) const {
    // The last line that starts at or before the position.
    int low = 0;
    int high = Box()->LineCount() - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (Box()->LineStart(mid) <= position) low = mid;
        else high = mid - 1;
    }
    return low;
}

int AccessibleTextBox::LineEnd(int line) const {
    // A line runs up to where the next starts, so whatever ends it belongs to it; the last line
    // runs to the end of the text.
    return line + 1 < Box()->LineCount() ? Box()->LineStart(line + 1) : characterCount();
}

// Lines are the lines on screen, as the box wraps them; the other boundaries
// are Qt's.
QString AccessibleTextBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const {
    // Character, word, sentence and other boundaries go to Qt's own implementation.
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // The offset is clamped first, so an offset past the end reads the last line.
    const int line = LineOf(std::clamp(offset, 0, characterCount()));
    *startOffset = Box()->LineStart(line);
    *endOffset = LineEnd(line);
    return text(*startOffset, *endOffset);
}

QString AccessibleTextBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    const int line = LineOf(std::clamp(offset, 0, characterCount()));
    // Before the first line there is nothing: both offsets 0, no text.
    if (line == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    *startOffset = Box()->LineStart(line - 1);
    *endOffset = Box()->LineStart(line);
    return text(*startOffset, *endOffset);
}

QString AccessibleTextBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    const int line = LineOf(std::clamp(offset, 0, characterCount()));
    // After the last line there is nothing: both offsets at the end of the text.
    if (line + 1 >= Box()->LineCount()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    *startOffset = Box()->LineStart(line + 1);
    *endOffset = LineEnd(line + 1);
    return text(*startOffset, *endOffset);
}

QRect AccessibleTextBox::characterRect(int offset) const {
    // Offsets outside the text have no rectangle.
    if (offset < 0 || offset >= characterCount()) return {};
    const QRect caret = Box()->CaretRectAt(offset);
    // For the last character of a line, at a wrap or where the next caret stands to the left, the
    // font's advance for the character gives the width instead.
    const QRect next = Box()->CaretRectAt(offset + 1);
    // The character runs to where the next one starts on its line.
    const int width = next.top() == caret.top() && next.left() > caret.left()
                          ? next.left() - caret.left()
                          : Box()->fontMetrics().horizontalAdvance(Box()->CharAt(offset));
    // A width of at least 1 gives a zero-width character a rectangle; the result is in screen
    // coordinates, mapped from the viewport.
    const QRect inViewport(caret.left(), caret.top(), std::max(1, width), caret.height());
    return QRect(Box()->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

int AccessibleTextBox::offsetAtPoint(const QPoint& point) const {
    const QPoint at = Box()->viewport()->mapFromGlobal(point);
    // The point is in screen coordinates; one outside the viewport gives -1.
    if (!Box()->viewport()->rect().contains(at)) return -1;
    return Box()->PositionAt(at);
}

void AccessibleTextBox::scrollToSubstring(int startIndex, int) {
    // Whole lines scroll: the line of the start comes into view.
    const int line = LineOf(std::clamp(startIndex, 0, characterCount()));
    QScrollBar* bar = Box()->verticalScrollBar();
    const int first = Box()->FirstVisibleLine();
    if (line < first || line >= first + bar->pageStep()) bar->setValue(line);
}

QString AccessibleTextBox::attributes(int, int* startOffset, int* endOffset) const {
    // One font and colour for the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    // An empty attribute string over one run covering the whole text.
    return {};
}

// ---- Editing ---------------------------------------------------------------

void AccessibleTextBox::deleteText(int startOffset, int endOffset) { Replace(startOffset, endOffset, {}); }

// Inserting and deleting are both replacing: an empty range, or empty text.
void AccessibleTextBox::insertText(int offset, const QString& text) { Replace(offset, offset, text); }

void AccessibleTextBox::replaceText(int startOffset, int endOffset, const QString& text) {
    Replace(startOffset, endOffset, text);
}

void AccessibleTextBox::Select(int anchor, int caret) {
    // The selection runs through the window as the person's action, so both the dialog window and
    // the control's view must be found.
    auto* window = qobject_cast<DialogWindow*>(widget()->window());
    const ControlView* view = ControlView::Of(widget());
    // A box the window does not show takes no selection: it would take the
    // focus with it.
    if (!window || !view || !widget()->isVisible()) return;
    // The box shows the model's own characters and maps its positions.
    const int from = Box()->TextPosition(anchor);
    // The captured id and positions are copies, taken now.
    const int to = Box()->TextPosition(caret);
    window->PersonAction(
        [window, id = view->Control().GetDlgCtrlID(), from, to] { window->Dialog().PersonSelect(id, from, to); });
}

void AccessibleTextBox::Replace(int start, int end, const QString& text) {
    const int size = characterCount();
    start = std::clamp(start, 0, size);
    // Offsets are clamped into the text with the end never before the start: Replace(8, 3) on 20
    // units becomes an insertion at 8. Nothing is changed or announced here; the box does both
    // once the model has the edit.
    end = std::clamp(end, start, size);
    // The box hands its own edits to the model, line breaks and all.
    emit Box()->EditRequested(start, end, text);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleTextBox::relations(QAccessible::Relation match) const {
    // Qt's relations, plus the ones that tie the box to its group.
    return QAccessibleWidget::relations(match) + GroupRelations(widget(), match);
}

}  // namespace qtfront
