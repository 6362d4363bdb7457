/*
 * Keeps one edit box's undo and redo steps, each a list of splices that, written back newest
 * first, take the step back. A person's edit is bracketed by BeginEdit and EndEdit with Add
 * between; the redo list is set aside meanwhile in m_redoKept and comes back if the edit changes
 * nothing. Program writes join one Program step per action serial, and writes made while an undo
 * or redo is handled go onto the step just moved. m_stored counts the removed characters of undo,
 * redo and set-aside redo together, and Bound trims the oldest steps when it or the step count
 * grows too large.
 */
#include "platform/EditHistory.h"

#include <utility>

namespace platform {

// A step's size is the removed text its splices hold; inserted text is not stored, only its
// length.
std::size_t EditHistory::Chars(const Step& step) {
    std::size_t chars = 0;
    for (const Splice& s : step.splices) chars += s.text.size();
    return chars;
}

// A typing run joins the last step only while open, of the same kind, and with the caret where the
// run left it.
bool EditHistory::Continues(Kind kind, int caret) const {
    return m_runOpen && !m_undo.empty() && m_undo.back().kind == kind && caret == m_runCaret;
}

// Drops the last two splices, both at index `from` or later, when the second exactly inverts the
// first: same start, it removed what the first inserted, inserted as much as the first removed,
// and holds confirms the box shows the first's removed text there again. Example: a={5,1,""} types
// one character at 5, b={5,0,"x"} removes it; both go.
bool EditHistory::DropUndone(std::vector<Splice>& splices, std::size_t from, const Holds& holds) {
    if (splices.size() < from + 2) return false;
    const Splice& a = splices[splices.size() - 2];
    const Splice& b = splices.back();
    if (b.start != a.start || b.text.size() != a.length || b.length != a.text.size() || !holds(b.start, b.length, a.text))
        return false;
    splices.resize(splices.size() - 2);
    return true;
}

// Set-aside redo steps were counted in m_stored, so their characters come off; the open program
// step is closed as well.
void EditHistory::DropKeptRedo() {
    for (const Step& s : m_redoKept) m_stored -= s.chars;
    m_redoKept.clear();
    m_programOpen = false;
}

// Any earlier set-aside redo is dropped before the current redo is set aside; m_editFrom marks
// where this edit's splices begin in the step, new or joined.
void EditHistory::BeginEdit(Kind kind, Selection before, bool joins) {
    DropKeptRedo();
    m_runOpenBefore = m_runOpen;
    m_editBefore = before;
    m_redoKept = std::move(m_redo);
    m_redo.clear();
    m_editNewStep = !joins || m_undo.empty();
    if (m_editNewStep) {
        Step step;
        step.kind = kind;
        step.selection = before;
        m_undo.push_back(std::move(step));
    }
    m_editFrom = m_undo.back().splices.size();
    m_runOpen = false;
}

// Precondition: BeginEdit ran, so the undo list has a step.
void EditHistory::Add(Splice splice) { m_undo.back().splices.push_back(std::move(splice)); }

// Takes off only the current edit's splices, keeping those of earlier edits the step joined; the
// caller writes them back newest first.
std::vector<EditHistory::Splice> EditHistory::TakeEditChanges() {
    std::vector<Splice>& splices = m_undo.back().splices;
    std::vector<Splice> taken(std::make_move_iterator(splices.begin() + static_cast<std::ptrdiff_t>(m_editFrom)),
                              std::make_move_iterator(splices.end()));
    splices.resize(m_editFrom);
    return taken;
}

void EditHistory::AddProgramWrite(Splice splice, Selection before, uint64_t action, const Holds& holds) {
    m_runOpen = false;
    // Joins only while the program step stays open and has the same action serial; an edit, undo
    // or redo closes it.
    if (m_programOpen && !m_undo.empty() && m_undo.back().kind == Kind::Program && m_undo.back().action == action) {
        Step& step = m_undo.back();
        m_stored -= step.chars;
        step.splices.push_back(std::move(splice));
        DropUndone(step.splices, 0, holds);
        if (step.splices.empty()) {
            // Written and written back: as if nothing was written.
            m_undo.pop_back();
            // The redo set aside when the step opened comes back; its characters never left
            // m_stored.
            for (Step& s : m_redoKept) m_redo.push_back(std::move(s));
            m_redoKept.clear();
            m_programOpen = false;
            return;
        }
        step.chars = Chars(step);
        m_stored += step.chars;
    } else {
        DropKeptRedo();
        // The redo is set aside rather than dropped, so a write taken back within the same action
        // can restore it.
        m_redoKept = std::move(m_redo);
        m_redo.clear();
        Step step;
        step.kind = Kind::Program;
        step.action = action;
        step.selection = before;
        step.chars = splice.text.size();
        step.splices.push_back(std::move(splice));
        Push(std::move(step));
        m_programOpen = true;
    }
    Bound();
}

void EditHistory::AddToApplied(bool undone, Splice splice) {
    DropKeptRedo();
    // Undone: the handler's write belongs to the redo step just pushed; redone: to the undo step.
    // Appended last, it is written back first when that step is next applied.
    Step* step = undone ? (m_redo.empty() ? nullptr : &m_redo.back()) : (m_undo.empty() ? nullptr : &m_undo.back());
    // Gone past the bound: the history no longer leads to this text.
    if (!step) return Forget();
    step->chars += splice.text.size();
    m_stored += splice.text.size();
    step->splices.push_back(std::move(splice));
    Bound();
}

void EditHistory::Forget() {
    m_redoKept.clear();
    m_programOpen = false;
    m_undo.clear();
    m_redo.clear();
    m_stored = 0;
    m_runOpen = false;
}

void EditHistory::Push(Step step) {
    m_stored += step.chars;
    m_undo.push_back(std::move(step));
}

void EditHistory::Bound() {
    // Set-aside redo goes first, then the oldest undo steps.
    if (m_stored > kMaxStoredChars) DropKeptRedo();
    while (m_undo.size() > kMaxSteps || (m_stored > kMaxStoredChars && !m_undo.empty())) {
        m_stored -= m_undo.front().chars;
        m_undo.pop_front();
    }
    if (m_undo.empty()) m_programOpen = false;
    // Redo steps go from the farthest on.
    while (m_stored > kMaxStoredChars && !m_redo.empty()) {
        m_stored -= m_redo.front().chars;
        m_redo.erase(m_redo.begin());
    }
}

namespace {

// The newest step of `steps`, taken off, and its characters off `stored`.
template <class Steps>
EditHistory::Step TakeNewest(Steps& steps, std::size_t& stored) {
    EditHistory::Step step = std::move(steps.back());
    steps.pop_back();
    stored -= step.chars;
    return step;
}

}  // namespace

// Precondition: the undo list is not empty (the caller checks CanUndo). The step's characters
// leave m_stored until UndoDone stores its inverse.
EditHistory::Step EditHistory::TakeUndo() {
    DropKeptRedo();
    m_runOpen = false;
    return TakeNewest(m_undo, m_stored);
}

EditHistory::Step EditHistory::TakeRedo() {
    DropKeptRedo();
    m_runOpen = false;
    return TakeNewest(m_redo, m_stored);
}

// The inverse holds different splices, so its size is counted anew.
void EditHistory::UndoDone(Step redo) {
    redo.chars = Chars(redo);
    m_stored += redo.chars;
    m_redo.push_back(std::move(redo));
    Bound();
}

void EditHistory::RedoDone(Step undo) {
    undo.chars = Chars(undo);
    Push(std::move(undo));
    Bound();
}

void EditHistory::EndEdit(Selection after, const Holds& holds) {
    Step& step = m_undo.back();
    std::vector<Splice>& splices = step.splices;
    // A change taken back by the one after it goes with it: a character a
    // handler put back leaves nothing to undo.
    while (DropUndone(splices, m_editFrom, holds)) {
    }
    if (splices.size() == m_editFrom) {
        // Nothing changed: the history is as before the edit.
        if (m_editNewStep) m_undo.pop_back();
        m_runOpen = m_runOpenBefore;
        m_redo = std::move(m_redoKept);
        m_redoKept.clear();
        return;
    }
    // A run keeps one splice for all it typed or removed.
    std::vector<Splice> joined;
    // Joins neighbouring splices of a run. Typed on: {3,1,""} then {4,1,""} gives {3,2,""}.
    // Backspace: {5,0,"c"} then {4,0,"b"} gives {4,0,"bc"}. Delete: {4,0,"b"} then {4,0,"c"} gives
    // {4,0,"bc"}.
    for (Splice& s : splices) {
        if (!joined.empty()) {
            Splice& last = joined.back();
            if (s.text.empty() && s.start == last.start + last.length) {
                last.length += s.length;  // typed on
                continue;
            }
            if (s.length == 0 && last.length == 0 && s.start + s.text.size() == last.start) {
                last.start = s.start;  // Backspace
                last.text.insert(0, s.text);
                continue;
            }
            if (s.length == 0 && last.length == 0 && s.start == last.start) {
                last.text += s.text;  // Delete
                continue;
            }
        }
        joined.push_back(std::move(s));
    }
    splices = std::move(joined);
    // The edit changed the text, so the set-aside redo is gone for good.
    for (const Step& s : m_redoKept) m_stored -= s.chars;
    m_redoKept.clear();
    // Only these kinds leave a run open for the next edit to join, continuing from m_runCaret.
    m_runOpen = step.kind == Kind::Typing || step.kind == Kind::Backspace || step.kind == Kind::Delete;
    m_runCaret = after.caret;
    step.after = after;
    // The step is re-counted because joining and dropped splices changed what it holds.
    m_stored -= step.chars;
    step.chars = Chars(step);
    m_stored += step.chars;
    Bound();
}

}  // namespace platform
