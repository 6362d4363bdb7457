// One control of a dialog: its template entry and everything it shows now.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/DialogTemplate.h"
#include "platform/EditHistory.h"
#include "platform/SharedText.h"
#include "platform/TextChange.h"
#include "platform/WinTypes.h"

namespace platform {

class CDialogEx;
class EditLayout;
class TextWatch;

class CWnd {
public:
    CWnd(CDialogEx& owner, const ControlTemplate& tmpl);

    int GetDlgCtrlID() const { return m_template.id; }
    const ControlTemplate& Template() const { return m_template; }
    ControlKind Kind() const { return m_template.kind; }
    bool HasStyle(Style s) const { return (m_template.styles & s) != 0; }
    bool IsEdit() const { return m_template.kind == ControlKind::Edit || m_template.kind == ControlKind::MultiLineEdit; }
    bool IsMultiLine() const { return m_template.kind == ControlKind::MultiLineEdit; }
    bool IsButton() const;
    bool IsTabStop() const;

    // Text. SetWindowText on a single-line edit box raises EN_CHANGE at once
    // (the handler runs nested); on a multi-line box it raises nothing. The
    // caret goes to the start, as the platform's edit control does.
    const std::u16string& GetWindowText() const { return m_text.str(); }
    void SetWindowText(const std::u16string& text);
    // The same, sharing the buffer of `text` instead of copying it.
    void ShareWindowText(const SharedText& text);
    // The text as a copy that shares the control's buffer.
    const SharedText& WindowText() const { return m_text; }
    // Takes `text` when it differs from the text shown; a text that is
    // already shown is left alone, selection and all, and only its buffer
    // becomes the one `text` has. Returns whether the text changed.
    bool ExchangeWindowText(const SharedText& text);
    // A program write of part of the text: [start, start + count) becomes
    // `length` characters that `write` puts at the pointer it is given (long
    // texts need no copy on the way), in place when no copy shares the
    // buffer. Otherwise as SetWindowText with the whole new text.
    void ReplaceText(std::size_t start, std::size_t count, std::size_t length,
                     const std::function<void(char16_t*)>& write);
    // The same with characters below U+0100, one byte each: a text of such
    // characters written whole, or patched while it is one, is kept narrow
    // (SharedText::Narrow), in half the memory.
    void ReplaceNarrowText(std::size_t start, std::size_t count, std::size_t length,
                           const std::function<void(char*)>& write);
    // Told of every change of the text; null: nobody. Not owned.
    void SetTextWatch(TextWatch* watch) { m_watch = watch; }
    TextWatch* GetTextWatch() const { return m_watch; }
    int GetWindowTextLength() const { return static_cast<int>(m_text.size()); }

    // Edit selection (EM_SETSEL / EM_GETSEL semantics: end -1 is the end of
    // the text, start -1 removes the selection and keeps the caret).
    void SetSel(int start, int end);
    std::pair<int, int> GetSel() const;  // start <= end
    int Caret() const { return m_caret; }
    void ScrollCaret() {}
    void LimitText(int chars) { m_limit = chars; }  // 0: no limit
    int GetLimitText() const { return m_limit; }
    // WM_VSCROLL with SB_BOTTOM on a multi-line box.
    void ScrollToBottom() { ++m_scrolledToBottom; }
    int ScrolledToBottomCount() const { return m_scrolledToBottom; }

    // Buttons.
    int GetCheck() const { return m_check; }
    void SetCheck(int state) { m_check = state; }

    // Window.
    void SetFocus();
    void ShowWindow(bool show) { m_visible = show; }
    bool IsWindowVisible() const { return m_visible; }
    Rect GetWindowRect() const;  // screen pixels
    void ShowBalloonTip(const std::u16string& title, const std::u16string& text, BalloonIcon icon);

    // What a person's typing does at the selection, by the box's own rules:
    // its limit, digits only, letter case. Returns false when refused. An
    // edit that would make the text longer than MaxTextLength (TextLimit.h)
    // is refused whole, and the dialog hears EN_MAXTEXT.
    bool TypeChar(char16_t c);
    // Pasting: the limit, the maximum and the letter case apply, digits-only
    // does not; a single-line box takes the text up to its first line break.
    bool Paste(std::u16string text);
    // Caret keys, with Ctrl and Shift, and Delete handled by the box itself.
    // Ctrl with Left and Right moves by word, with Home and End to the ends
    // of the text; Shift extends the selection.
    void EditKey(UINT vk, bool ctrl, bool shift);
    // The lines a multi-line box shows, for the keys that move by line and
    // by page; null: lines end at line breaks. Not owned.
    void SetLayout(EditLayout* layout) { m_layout = layout; }
    // EM_UNDO: puts back the text and selection from before the last step
    // of the box's history and raises EN_CHANGE; again and again, as far as
    // the history goes (EditHistory). A run of typing is one step.
    bool CanUndo() const { return m_history.CanUndo(); }
    void Undo();
    // Takes back the last Undo, until the next edit or program write, and
    // raises EN_CHANGE; the step can then be undone again.
    bool CanRedo() const { return m_history.CanRedo(); }
    void Redo();
    // For a handler of EN_CHANGE that does not take the person's edit now
    // being handled: puts back the text and selection from before it and
    // raises EN_CHANGE again, as Undo did. The edit leaves no trace in the
    // history: what could be undone before it still can, redo too. False,
    // doing nothing, outside the handling of a person's edit of this box.
    bool RefuseLastEdit();
    const EditHistory& History() const { return m_history; }

private:
    // The person's edit: the selection becomes `inserted`, then EN_CHANGE.
    // `joins`: it goes on with the run of `kind` on top of the history.
    // `before`: the selection to put back, before the keys that remove a
    // character selected it.
    void ReplaceSelection(std::u16string inserted, EditHistory::Kind kind, bool joins, EditHistory::Selection before);
    bool Joins(EditHistory::Kind kind) const;
    // Reads the present text for the history.
    EditHistory::Holds Holder() const;
    // After a program write: caret at the start and the change notification
    // a single-line box sends.
    void AfterProgramWrite();
    // [start, start + count) becomes `length` characters that `write` puts
    // at the pointer it is given, told to the watch and the history.
    void WriteWide(std::size_t start, std::size_t count, std::size_t length,
                   const std::function<void(char16_t*)>& write);
    // The same kept one byte a character where the text is narrow; false
    // when a wide text stays wide (nothing done).
    bool WriteNarrow(std::size_t start, std::size_t count, std::size_t length,
                     const std::function<void(char*)>& write);
    // Puts `splice` in effect; returns the splice that takes it back.
    EditHistory::Splice WriteSplice(const EditHistory::Splice& splice);
    // Undoes or redoes a step; returns the step that takes it back.
    EditHistory::Step Apply(EditHistory::Step step);
    // Puts `text` in place of the present text and tells the watch.
    void TakeText(SharedText text);
    void TakeText(SharedText text, const TextChange& change);
    // The one way the text changes: `write` changes it, [change.start,
    // change.oldEnd) of the old text becoming [change.start, change.newEnd)
    // of the new, and the watch and the history are told.
    void Rewrite(const TextChange& change, const std::function<void(SharedText&)>& write);
    // Whether the person's edit that puts `inserted` characters in place of
    // `removed` would make the text too long; it then sends EN_MAXTEXT.
    bool TooLong(std::size_t removed, std::size_t inserted);
    // Tells the watch and the history of a change; `removed`: what
    // RemovedText read.
    void Changed(const TextChange& change, std::u16string removed);
    // Whether the history keeps what a change of `count` characters removes.
    bool KeepsRemoved(std::size_t count) const;
    // [start, start + count) of `from`, when the watch or the history wants
    // what goes.
    std::u16string RemovedText(const SharedText& from, std::size_t start, std::size_t count) const;
    static std::u16string Read(const SharedText& from, std::size_t start, std::size_t count);
    std::u16string ApplyCase(std::u16string text) const;
    void MoveCaret(int to, bool extend);
    int StepLeft(int pos) const;
    int StepRight(int pos) const;
    int LineStart(int pos) const;
    int LineEnd(int pos) const;
    int WordLeft(int pos) const;
    int WordRight(int pos) const;
    // Where a key that moves by shown lines takes the caret.
    int ShownLineTarget(UINT vk) const;
    int LinesPerPage() const;

    CDialogEx& m_owner;
    ControlTemplate m_template;
    SharedText m_text;  // changed by Rewrite alone
    int m_anchor = 0;  // selection: from m_anchor to m_caret
    int m_caret = 0;
    int m_limit = 0;
    int m_check = BST_UNCHECKED;
    bool m_visible = true;
    int m_scrolledToBottom = 0;
    EditHistory m_history;
    int m_editDepth = 0;     // inside the person's edit of this box (and its EN_CHANGE)
    bool m_applying = false;  // undo, redo or a refusal writing the text
    enum class Stepping { None, Undo, Redo };
    Stepping m_stepping = Stepping::None;  // while the EN_CHANGE of an undo or redo runs
    EditLayout* m_layout = nullptr;
    TextWatch* m_watch = nullptr;
};

}  // namespace platform
