// What an edit box's undo and redo put back. Each step keeps the changes it
// made to the text, never a copy of the text: a box of a million characters
// that takes a keystroke keeps one character for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class EditHistory {
public:
    // What one box keeps at most: kMaxSteps steps to undo, and
    // kMaxStoredChars characters of kept text in its undo and redo steps
    // together (8 MB). The oldest steps go first; a step larger than that on
    // its own is not kept, and with it goes everything before it, which can
    // no longer be reached.
    static constexpr std::size_t kMaxSteps = 1000;
    static constexpr std::size_t kMaxStoredChars = std::size_t{1} << 22;

    struct Selection {
        int anchor = 0;
        int caret = 0;
    };
    // One change: [start, start + length) of the text is what the change put
    // there, and `text` what was there before.
    struct Splice {
        std::size_t start = 0;
        std::size_t length = 0;
        std::u16string text;
    };
    // How an edit joins the step before it. Characters typed on at the caret
    // join the run before them, as do Backspaces and Deletes pressed on; a
    // paste, a line break, the removal of a selection and a program's write
    // are steps of their own.
    enum class Kind { Typing, Backspace, Delete, Single, Program };
    struct Step {
        std::vector<Splice> splices;  // in the order made; undone from the last
        Selection selection;          // what undoing (or redoing) the step selects
        Selection after;              // and what was selected right after it was done
        Kind kind = Kind::Single;
        uint64_t action = 0;  // a program step: the person's action it was written in
        std::size_t chars = 0;  // characters kept in the splices
    };

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t UndoSteps() const { return m_undo.size(); }
    // Characters kept by all steps, for the bound above.
    std::size_t StoredChars() const { return m_stored; }

    // A person's edit of `kind` at the selection `before` starts. It joins
    // the run on top when `joins`. Its changes come in through Add until
    // EndEdit.
    void BeginEdit(Kind kind, Selection before, bool joins);
    // Whether an edit of `kind` with the caret at `caret` and no selection
    // continues the run on top.
    bool Continues(Kind kind, int caret) const;
    // A change of the text made during the edit.
    void Add(Splice splice);
    // The changes of the edit so far, newest last, and its selection before:
    // what refusing it takes back. The changes leave the history.
    std::vector<Splice> TakeEditChanges();
    Selection EditSelection() const { return m_editBefore; }
    // Whether the present text holds `text` at [at, at + n).
    using Holds = std::function<bool(std::size_t at, std::size_t n, const std::u16string& text)>;
    // The edit ends with `after` selected. A change that a later one of the
    // edit took back is dropped with it. An edit that left no change leaves
    // the history as it was, the redo steps too.
    void EndEdit(Selection after, const Holds& holds);

    // A program's write outside the person's edit of the box. Writes made
    // while the dialog handles one action of the person (`action`) are one
    // step; one that takes back the write before it goes with it, and when
    // nothing is left, the history is as it was, the redo steps too.
    // `before`: the selection the write replaced.
    void AddProgramWrite(Splice splice, Selection before, uint64_t action, const Holds& holds);
    // A write into the box while the undo (`undone`) or redo just done is
    // handled: the step that takes it back takes this write back first.
    void AddToApplied(bool undone, Splice splice);
    // A program write too large to keep: nothing before it can be undone.
    void Forget();
    // Ends the run on top: the next edit is a step of its own.
    void CloseRun() { m_runOpen = false; }

    // The step to undo (redo), taken off; Done gives back the step that
    // takes it back again.
    Step TakeUndo();
    Step TakeRedo();
    void UndoDone(Step redo);
    void RedoDone(Step undo);

private:
    void Push(Step step);
    // Drops a change taken back by the one after it, both from splice
    // `from` on; true when the two went.
    static bool DropUndone(std::vector<Splice>& splices, std::size_t from, const Holds& holds);
    // The redo steps a program step put aside are gone for good.
    void DropKeptRedo();
    void Bound();
    static std::size_t Chars(const Step& step);

    std::deque<Step> m_undo;  // newest at the back
    std::vector<Step> m_redo;  // the next to redo at the back
    std::vector<Step> m_redoKept;  // the redo steps, back if the edit (program step) on top changes nothing
    bool m_programOpen = false;    // the program step on top takes more writes of its action
    std::size_t m_stored = 0;
    bool m_runOpen = false;
    int m_runCaret = 0;
    // The edit in progress: the step it writes into, from which splice on.
    bool m_editNewStep = false;
    std::size_t m_editFrom = 0;
    Selection m_editBefore;
    bool m_runOpenBefore = false;
};

}  // namespace platform
