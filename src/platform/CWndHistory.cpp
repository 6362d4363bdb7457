// An edit box's undo and redo: how each change of its text enters the box's
// history, and how a step, or a refused edit, is taken back.
#include <algorithm>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "platform/TextWatch.h"

namespace platform {

EditHistory::Splice CWnd::WriteSplice(const EditHistory::Splice& splice) {
    EditHistory::Splice back{splice.start, splice.text.size(), Read(m_text, splice.start, splice.length)};
    const std::u16string& text = splice.text;
    const bool bytes = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
    // A narrow text, such as the code-unit boxes' digits, stays narrow.
    if (!bytes || !m_text.IsNarrow() ||
        !WriteNarrow(splice.start, splice.length, text.size(), [&](char* at) {
            for (const char16_t c : text) *at++ = static_cast<char>(c);
        })) {
        WriteWide(splice.start, splice.length, text.size(),
                  [&](char16_t* at) { std::copy(text.begin(), text.end(), at); });
    }
    return back;
}

// Every change of an edit box's text comes here. The person's own edit (and
// what its EN_CHANGE handler writes into the same box, such as a digit put
// back or the text put in a standard form) is one step with it, so that
// Ctrl+Z in the box one typed in gives back one's own text, and a change the
// handler takes back leaves nothing behind. Any other program write is a
// step of its own, one per box for all a handler writes while it handles
// one action of the person (the encoding panel rewrites the code-unit boxes
// group by group): undoing it puts back what the box showed before, and the
// box's handler brings the other views into line, as after an edit. Writes
// while the dialog starts up are not steps, nor is a write that removes
// more than the bound lets a box keep: with that, the box forgets what
// came before it (EditHistory::kMaxStoredChars). What the box's own handler
// writes into it while an undo or redo is handled goes with that step: redo
// (undo) takes it back first, and nothing is lost for a normalised text.
void CWnd::Changed(const TextChange& change, std::u16string removed) {
    if (m_watch) {
        const bool wants = m_watch->WantsRemovedText();
        m_watch->TextReplaced(static_cast<int>(change.start), static_cast<int>(change.oldEnd),
                              static_cast<int>(change.newEnd), wants ? std::u16string_view(removed) : std::u16string_view());
    }
    if (!IsEdit() || m_applying || change.None()) return;
    const std::size_t count = change.oldEnd - change.start;
    EditHistory::Splice splice{change.start, change.newEnd - change.start, std::move(removed)};
    if (m_editDepth > 0) return m_history.Add(std::move(splice));
    if (!KeepsRemoved(count) || splice.text.size() != count) return m_history.Forget();
    // A program writes whole groups; what it wrote again as it was is no
    // change, and a write that changed nothing is no step.
    std::size_t head = 0;
    std::size_t tail = 0;
    const std::size_t length = splice.length;
    const std::u16string& removedText = splice.text;
    while (head < length && head < count && m_text[splice.start + head] == removedText[head]) ++head;
    while (tail < length - head && tail < count - head &&
           m_text[splice.start + length - 1 - tail] == removedText[count - 1 - tail])
        ++tail;
    if (head == length && head == count) return;
    splice = {splice.start + head, length - head - tail, removedText.substr(head, count - head - tail)};
    if (m_stepping != Stepping::None) return m_history.AddToApplied(m_stepping == Stepping::Undo, std::move(splice));
    m_history.AddProgramWrite(std::move(splice), {m_anchor, m_caret}, m_owner.ActionSerial(), Holder());
}

EditHistory::Holds CWnd::Holder() const {
    return [this](std::size_t at, std::size_t n, const std::u16string& text) {
        if (at + n > m_text.size() || n != text.size()) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (m_text[at + i] != text[i]) return false;
        return true;
    };
}

void CWnd::Undo() {
    if (!m_history.CanUndo() || m_editDepth > 0 || m_stepping != Stepping::None) return;
    m_history.UndoDone(Apply(m_history.TakeUndo()));
    m_stepping = Stepping::Undo;
    m_owner.Notify(m_template.id, EN_CHANGE);
    m_stepping = Stepping::None;
}

void CWnd::Redo() {
    if (!m_history.CanRedo() || m_editDepth > 0 || m_stepping != Stepping::None) return;
    m_history.RedoDone(Apply(m_history.TakeRedo()));
    m_stepping = Stepping::Redo;
    m_owner.Notify(m_template.id, EN_CHANGE);
    m_stepping = Stepping::None;
}

EditHistory::Step CWnd::Apply(EditHistory::Step step) {
    EditHistory::Step back;
    back.selection = step.after;
    back.after = step.selection;
    m_applying = true;
    for (auto it = step.splices.rbegin(); it != step.splices.rend(); ++it) back.splices.push_back(WriteSplice(*it));
    m_applying = false;
    m_anchor = step.selection.anchor;
    m_caret = step.selection.caret;
    return back;
}

bool CWnd::RefuseLastEdit() {
    if (m_editDepth == 0) return false;
    const std::vector<EditHistory::Splice> changes = m_history.TakeEditChanges();
    m_applying = true;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) WriteSplice(*it);
    m_applying = false;
    const EditHistory::Selection before = m_history.EditSelection();
    m_anchor = before.anchor;
    m_caret = before.caret;
    m_owner.Notify(m_template.id, EN_CHANGE);
    return true;
}

}  // namespace platform
