/*
 * Implements the headless dialog. Create builds one CWnd per template control plus an index by
 * number, sizes the window from dialog units and runs OnInitDialog. The Person functions turn
 * input into MSG values that PreTranslateMessage may swallow. Input the filter lets through goes
 * to DialogKey or to the control. Button clicks reach OnCommand through Notify, which the lockout
 * held by UpdateData silences. Changes end with Touch, raising the revision.
 */
#include "platform/CDialogEx.h"

#include <algorithm>
#include <cmath>

#include "platform/CDataExchange.h"
#include "platform/Desktop.h"

namespace platform {

namespace {

// The platform's MulDiv: a * b / c rounded half away from zero (exact for
// whole base units, as the platform's own).
int MulDiv(int a, double b, int c) { return static_cast<int>(std::lround(a * b / c)); }

// Puts the selected text of an edit box on the clipboard; false when nothing
// is selected or the clipboard did not take it.
bool CopySelection(const CWnd& c) {
    const auto [start, end] = c.GetSel();
    if (!c.IsEdit() || start == end) return false;
    // The copy is start..end of the window text: a selection 2..5 of "abcdef" copies "cde".
    return GetDesktop().SetClipboardText(
        c.GetWindowText().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

}  // namespace

CDialogEx::CDialogEx(const DialogTemplate& tmpl) : m_template(tmpl) {}

CDialogEx::~CDialogEx() = default;

int CDialogEx::DoModal() { return GetDesktop().RunModal(*this); }

void CDialogEx::Create() {
    // Both lists are cleared first, so Create can run again and replace every control; DDX_Control
    // then attaches to the new ones.
    m_controls.clear();
    m_byId.clear();
    for (const auto& c : m_template.controls) {
        // Controls stay in template order, which Tab, radio groups, the default button and hit
        // tests all follow.
        m_controls.push_back(std::make_unique<CWnd>(*this, c));
        // Every data exchange looks up each bound control by number.
        if (c.id <= 0) continue;
        // The index is sized by the largest number seen: ids 1, 5 and 3 give slots 0..5, with 0, 2
        // and 4 null. Ids of 0 or below are never found by GetDlgItem.
        const auto slot = static_cast<std::size_t>(c.id);
        if (slot >= m_byId.size()) m_byId.resize(slot + 1, nullptr);
        if (!m_byId[slot]) m_byId[slot] = m_controls.back().get();  // the first of a number wins
    }
    // Dialog units become pixels: a width of 200 at base 7 gives 200*7/4 = 350, and a height of
    // 100 at base 16 gives 200.
    m_windowRect.right = m_windowRect.left + MulDiv(m_template.width, m_baseX, 4);
    m_windowRect.bottom = m_windowRect.top + MulDiv(m_template.height, m_baseY, 8);
    m_created = true;
    m_ended = false;
    m_initialising = true;
    const BOOL focusFirst = OnInitDialog();
    m_initialising = false;
    // An edit box that takes the first focus gets its whole text selected, as Tab does.
    if (focusFirst) {
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            if (!IsTabStopAt(i)) continue;
            const CWnd& c = *m_controls[i];
            SetFocusTo(c.GetDlgCtrlID());
            if (c.IsEdit()) m_controls[i]->SetSel(0, -1);
            break;
        }
    }
    Touch();
}

void CDialogEx::Paint() {
    OnEraseBkgnd();
    OnPaint();
    Touch();
}

void CDialogEx::EndDialog(int result) {
    m_ended = true;
    m_endResult = result;
    Touch();
}

// The comma operator fills the controls from the members, drops UpdateData's result and returns
// TRUE, so Create sets the first focus.
BOOL CDialogEx::OnInitDialog() { return UpdateData(FALSE), TRUE; }

BOOL CDialogEx::OnCommand(int id, int code) {
    // Only BN_CLICKED on IDOK or IDCANCEL is handled; everything else returns FALSE, meaning not
    // taken.
    if (code != BN_CLICKED) return FALSE;
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialogEx::OnSysCommand(UINT nID, intptr_t) {
    // The low four bits are masked off, so SC_CLOSE with any value in them still cancels.
    if ((nID & 0xFFF0) == SC_CLOSE) OnCancel();
}

BOOL CDialogEx::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    // A counter rather than a flag: an UpdateData nested inside DoDataExchange keeps notifications
    // locked until the outer one ends.
    ++m_lockout;
    DoDataExchange(&dx);
    --m_lockout;
    Touch();
    // FALSE when a DDV check called Fail; members bound before that point were already written.
    return dx.m_failed ? FALSE : TRUE;
}

CWnd* CDialogEx::GetDlgItem(int id) {
    // Numbers of 0 and below, numbers past the index and gaps in the numbering all give null.
    if (id > 0 && static_cast<std::size_t>(id) < m_byId.size()) return m_byId[static_cast<std::size_t>(id)];
    return nullptr;
}

const CWnd* CDialogEx::GetDlgItem(int id) const { return const_cast<CDialogEx*>(this)->GetDlgItem(id); }

void CDialogEx::SetDlgItemText(int id, const std::u16string& text) {
    if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

std::u16string CDialogEx::GetDlgItemText(int id) const {
    const CWnd* c = GetDlgItem(id);
    return c ? c->GetWindowText() : std::u16string();
}

UINT CDialogEx::IsDlgButtonChecked(int id) const {
    const CWnd* c = GetDlgItem(id);
    return c ? static_cast<UINT>(c->GetCheck()) : 0;
}

void CDialogEx::CheckDlgButton(int id, UINT check) {
    if (CWnd* c = GetDlgItem(id)) c->SetCheck(static_cast<int>(check));
    Touch();
}

CWnd* CDialogEx::GetFocus() { return m_focusId ? GetDlgItem(m_focusId) : nullptr; }

void CDialogEx::SetFocusTo(int id) {
    m_focusId = id;
    Touch();
}

void CDialogEx::SetBaseUnits(double horizontal, double vertical) {
    m_baseX = horizontal;
    m_baseY = vertical;
}

// Each side is scaled alone, x by base X over 4 and y by base Y over 8. With 7 and 16, (4, 8, 40,
// 24) becomes (7, 16, 70, 48).
Rect CDialogEx::MapDialogRect(Rect r) const {
    return {MulDiv(r.left, m_baseX, 4), MulDiv(r.top, m_baseY, 8), MulDiv(r.right, m_baseX, 4),
            MulDiv(r.bottom, m_baseY, 8)};
}

void CDialogEx::MoveWindow(int x, int y, int width, int height, BOOL) {
    m_windowRect = {x, y, x + width, y + height};
    Touch();
}

void CDialogEx::SetIcon(int iconResource, BOOL) { m_icon = iconResource; }

CMenu* CDialogEx::GetSystemMenu(BOOL) { return &m_systemMenu; }

int CDialogEx::MessageBox(const std::u16string& text, const std::u16string& caption, UINT type,
                          const std::u16string& detail) {
    return GetDesktop().MessageBox(*this, text, caption.empty() ? m_template.caption : caption, type, detail);
}

void CDialogEx::ShowBalloon(int id, const std::u16string& title, const std::u16string& text, BalloonIcon icon) {
    GetDesktop().ShowBalloon(*this, id, title, text, icon);
}

void CDialogEx::Notify(int id, int code) {
    Touch();
    // Touch runs first, so a notification dropped during an exchange still marks a change.
    if (m_lockout > 0) return;
    OnCommand(id, code);
}

bool CDialogEx::IsTabStopAt(std::size_t index) const {
    const CWnd& c = *m_controls[index];
    return c.IsTabStop() && IsShownInWindow(c);
}

bool CDialogEx::IsShownInWindow(const CWnd& c) const {
    if (!c.IsWindowVisible()) return false;
    const Rect r = c.GetWindowRect();
    // The comparisons are strict: with a window bottom of 300, a control whose top is at 300 is
    // not shown, while one whose top is at 290 is.
    return r.left < m_windowRect.right && r.right > m_windowRect.left && r.top < m_windowRect.bottom &&
           r.bottom > m_windowRect.top;
}

int CDialogEx::TabNeighbour(int fromId, bool backwards) const {
    // From any control, the next tab stop after it in template order (the
    // one before it backwards), wrapping around: a control that is no stop,
    // such as one below the edge of a shrunk window, goes on from where it
    // stands.
    const auto n = static_cast<std::ptrdiff_t>(m_controls.size());
    auto from = std::find_if(m_controls.begin(), m_controls.end(),
                             [fromId](const auto& c) { return c->GetDlgCtrlID() == fromId; });
    // An unknown or zero id starts just off the ends, so Tab reaches the first tab stop and
    // Shift+Tab the last one.
    const std::ptrdiff_t start = from == m_controls.end() ? (backwards ? 0 : n - 1) : from - m_controls.begin();
    // n steps visit every control, the starting one last, so a lone tab stop keeps the focus. With
    // no controls the loop never runs and no modulo by zero happens.
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        // The double modulo keeps stepping back inside 0..n-1: with n = 5, start 1 and step 3, -2
        // % 5 is -2, and -2 + 5 = 3.
        const auto i = static_cast<std::size_t>(((start + (backwards ? -step : step)) % n + n) % n);
        if (IsTabStopAt(i)) return m_controls[i]->GetDlgCtrlID();
    }
    return 0;
}

void CDialogEx::CheckRadioInGroup(int id) {
    // The group runs from the nearest control marked as a group start at or
    // before the radio to the next such control.
    auto pos = std::find_if(m_controls.begin(), m_controls.end(),
                            [id](const auto& c) { return c->GetDlgCtrlID() == id; });
    if (pos == m_controls.end()) return;
    // The walk back stops at the first control when no group start is marked. The walk forward
    // begins past the radio, so a radio that starts a group leads its own group.
    auto first = pos;
    while (first != m_controls.begin() && !(*first)->HasStyle(kGroupStart)) --first;
    auto last = pos + 1;
    while (last != m_controls.end() && !(*last)->HasStyle(kGroupStart)) ++last;
    for (auto it = first; it != last; ++it) {
        // Only auto radio buttons in the range change; other controls between the group starts
        // keep their state.
        if ((*it)->Kind() == ControlKind::AutoRadioButton) (*it)->SetCheck(it == pos ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CDialogEx::PersonClick(int id) {
    const PersonAction action(*this);
    CWnd* c = GetDlgItem(id);
    // A missing or hidden control ignores the click before any message reaches the filter.
    if (!c || !c->IsWindowVisible()) return;
    // Press and release pass the filter apart: swallowing only WM_LBUTTONDOWN stops the focus and
    // check change, yet the release still clicks the button.
    if (!PreTranslateMessage(MSG{WM_LBUTTONDOWN, id})) {
        if (c->IsEdit()) {
            SetFocusTo(id);
            // A click in an edit box puts the caret after the last character with nothing
            // selected.
            c->SetSel(c->GetWindowTextLength(), c->GetWindowTextLength());
        } else if (c->IsButton()) {
            SetFocusTo(id);
            if (c->Kind() == ControlKind::AutoRadioButton) CheckRadioInGroup(id);
            // The check state changes before BN_CLICKED, so the handler reads the new state.
            if (c->Kind() == ControlKind::AutoCheckBox) c->SetCheck(c->GetCheck() ? BST_UNCHECKED : BST_CHECKED);
        }
    }
    if (!PreTranslateMessage(MSG{WM_LBUTTONUP, id}) && c->IsButton()) Notify(id, BN_CLICKED);
    Touch();
}

void CDialogEx::PersonFocus(int id) {
    const PersonAction action(*this);
    if (GetDlgItem(id)) SetFocusTo(id);
}

void CDialogEx::PersonSelect(int id, int start, int end) {
    const PersonAction action(*this);
    CWnd* c = GetDlgItem(id);
    if (!c) return;
    if (PreTranslateMessage(MSG{WM_LBUTTONDOWN, id})) return;
    SetFocusTo(id);
    c->SetSel(start, end);
    Touch();
}

void CDialogEx::PersonMouseUp(int id) {
    const PersonAction action(*this);
    PreTranslateMessage(MSG{WM_LBUTTONUP, id});
    Touch();
}

void CDialogEx::PersonType(char16_t ch) {
    const PersonAction action(*this);
    // These keys go through PersonKey, where the filter sees only WM_KEYDOWN and DialogKey acts;
    // the nested guard keeps them one action.
    switch (ch) {
        case u'\t': return PersonKey(VK_TAB);
        case u'\b': return PersonKey(VK_BACK);
        case u'\x1b': return PersonKey(VK_ESCAPE);
        case u'\r':
        case u'\n': return PersonKey(VK_RETURN);
        default: break;
    }
    // The filter sees WM_KEYDOWN with KeyForChar's key, then WM_CHAR; swallowing either stops the
    // typing.
    const KeyStroke key = KeyForChar(ch);
    if (PreTranslateMessage(MSG{WM_KEYDOWN, m_focusId, key.vk, false, key.shift})) return Touch();
    if (PreTranslateMessage(MSG{WM_CHAR, m_focusId, ch, false, key.shift})) return Touch();
    CWnd* focus = GetFocus();
    if (!focus) return;
    if (focus->IsEdit()) {
        focus->TypeChar(ch);
    } else if (focus->IsButton() && ch == u' ') {
        if (focus->Kind() == ControlKind::AutoRadioButton) CheckRadioInGroup(m_focusId);
        if (focus->Kind() == ControlKind::AutoCheckBox)
            focus->SetCheck(focus->GetCheck() ? BST_UNCHECKED : BST_CHECKED);
        Notify(m_focusId, BN_CLICKED);
    }
    Touch();
}

void CDialogEx::PersonPaste(const std::u16string& text) {
    const PersonAction action(*this);
    if (PreTranslateMessage(MSG{WM_KEYDOWN, m_focusId, 'V', true, false})) return Touch();
    if (CWnd* focus = GetFocus()) focus->Paste(text);
    Touch();
}

void CDialogEx::PersonKey(UINT vk, bool ctrl, bool shift) {
    const PersonAction action(*this);
    const MSG msg{WM_KEYDOWN, m_focusId, vk, ctrl, shift};
    if (!PreTranslateMessage(msg)) DialogKey(msg);
    Touch();
}

void CDialogEx::PersonCopy() {
    const PersonAction action(*this);
    if (!PreTranslateMessage(MSG{WM_KEYDOWN, m_focusId, 'C', true, false})) {
        if (const CWnd* focus = GetFocus()) CopySelection(*focus);
    }
    Touch();
}

void CDialogEx::PersonCut() {
    const PersonAction action(*this);
    if (!PreTranslateMessage(MSG{WM_KEYDOWN, m_focusId, 'X', true, false})) {
        // Text the clipboard did not take stays in the box.
        if (CWnd* focus = GetFocus(); focus && CopySelection(*focus)) focus->EditKey(VK_DELETE, false, false);
    }
    Touch();
}

void CDialogEx::PersonReplace(int id, int start, int end, const std::u16string& text) {
    const PersonAction action(*this);
    CWnd* c = GetDlgItem(id);
    // An empty range with no text is no edit and sends nothing to the filter.
    if (!c || !c->IsEdit() || (start == end && text.empty())) return;
    const bool oneChar = text.size() == 1;
    // One character is sent as its own key plus WM_CHAR, no text as Delete, and longer text as
    // Ctrl+V.
    const KeyStroke key = oneChar ? KeyForChar(text[0]) : KeyStroke{text.empty() ? VK_DELETE : UINT('V'), false};
    const bool ctrl = text.size() > 1;
    if (PreTranslateMessage(MSG{WM_KEYDOWN, id, key.vk, ctrl, key.shift}) ||
        (oneChar && PreTranslateMessage(MSG{WM_CHAR, id, text[0], false, key.shift})))
        return Touch();
    // The range is selected first, so the delete, the typed character or the paste replaces it.
    c->SetSel(start, end);
    if (text.empty()) c->EditKey(VK_DELETE, false, false);
    else if (oneChar) c->TypeChar(text[0]);
    else c->Paste(text);
    Touch();
}

void CDialogEx::PersonSysCommand(UINT nID) {
    const PersonAction action(*this);
    OnSysCommand(nID, 0);
    Touch();
}

void CDialogEx::PersonEditCommand(int id, EditCommand command, const std::u16string& clipboardText) {
    const PersonAction action(*this);
    CWnd* c = GetDlgItem(id);
    // A command the menu would not offer now is dropped, though the revision still rises.
    if (!c || !c->IsEdit() || !CanEditCommand(id, command, !clipboardText.empty())) return Touch();
    SetFocusTo(id);
    switch (command) {
        case EditCommand::Undo: c->Undo(); break;
        case EditCommand::Redo: c->Redo(); break;
        case EditCommand::Cut:
            if (CopySelection(*c)) c->EditKey(VK_DELETE, false, false);
            break;
        case EditCommand::Copy: CopySelection(*c); break;
        case EditCommand::Paste: c->Paste(clipboardText); break;
        case EditCommand::Delete: c->EditKey(VK_DELETE, false, false); break;
        case EditCommand::SelectAll: c->SetSel(0, -1); break;
    }
    Touch();
}

bool CDialogEx::CanEditCommand(int id, EditCommand command, bool clipboardHasText) const {
    const CWnd* c = GetDlgItem(id);
    if (!c || !c->IsEdit()) return false;
    const auto [start, end] = c->GetSel();
    switch (command) {
        case EditCommand::Undo: return c->CanUndo();
        case EditCommand::Redo: return c->CanRedo();
        case EditCommand::Cut:
        case EditCommand::Copy:
        case EditCommand::Delete: return start != end;
        case EditCommand::Paste: return clipboardHasText;
        // Offered unless all the text is selected: in 10 characters, 0..10 hides it and 0..9
        // offers it.
        case EditCommand::SelectAll: return start != 0 || end != c->GetWindowTextLength();
    }
    return false;
}

void CDialogEx::PersonDropFiles(const std::vector<std::u16string>& paths, int x, int y, bool inClientArea) {
    const PersonAction action(*this);
    if (m_template.acceptsFiles) OnDropFiles(paths, x, y, inClientArea);
    Touch();
}

CWnd* CDialogEx::ChildWindowFromPoint(int x, int y) {
    if (x < 0 || y < 0 || x >= m_windowRect.Width() || y >= m_windowRect.Height()) return nullptr;
    for (const auto& c : m_controls) {
        const ControlTemplate& t = c->Template();
        // Rectangles are mapped with the current base units, so hit areas follow SetBaseUnits.
        const Rect r = MapDialogRect({t.x, t.y, t.x + t.width, t.y + t.height});
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return c.get();
    }
    return nullptr;
}

// What the dialog and the focused control do with a key nobody filtered.
void CDialogEx::DialogKey(const MSG& msg) {
    CWnd* focus = GetFocus();
    switch (msg.wParam) {
        case VK_TAB: {
            const int next = TabNeighbour(m_focusId, msg.shift);
            if (!next) return;
            SetFocusTo(next);
            if (CWnd* c = GetDlgItem(next); c && c->IsEdit()) c->SetSel(0, -1);
            return;
        }
        case VK_RETURN:
            // Enter, in order: a multi-line kWantReturn box types '\r' once the filter passes
            // WM_CHAR; otherwise a focused push button is clicked; otherwise the first default
            // push button is clicked; otherwise OnOK runs.
            if (focus && focus->IsMultiLine() && focus->HasStyle(kWantReturn)) {
                if (!PreTranslateMessage(MSG{WM_CHAR, m_focusId, u'\r'})) focus->TypeChar(u'\r');
                return;
            }
            if (focus && (focus->Kind() == ControlKind::PushButton || focus->Kind() == ControlKind::DefPushButton)) {
                Notify(m_focusId, BN_CLICKED);
                return;
            }
            for (const auto& c : m_controls) {
                if (c->Kind() == ControlKind::DefPushButton) {
                    Notify(c->GetDlgCtrlID(), BN_CLICKED);
                    return;
                }
            }
            OnOK();
            return;
        case VK_ESCAPE: OnCancel(); return;
        case VK_BACK:
            // Backspace reaches the box as the character '\b' through TypeChar, after the filter
            // sees WM_CHAR.
            if (!PreTranslateMessage(MSG{WM_CHAR, m_focusId, u'\b'}) && focus) focus->TypeChar(u'\b');
            return;
        case 'A':
            if (msg.ctrl && focus && focus->IsEdit()) focus->SetSel(0, -1);
            return;
        // Undo and redo, as the edit box's own keys; the box's menu undoes
        // the same way.
        case 'Z':
            // Ctrl+Shift+Z redoes, as Ctrl+Y does; A, Z and Y without Ctrl are dropped rather than
            // passed to the box.
            if (msg.ctrl && focus && focus->IsEdit()) msg.shift ? focus->Redo() : focus->Undo();
            return;
        case 'Y':
            if (msg.ctrl && focus && focus->IsEdit()) focus->Redo();
            return;
        case VK_SPACE:
            // Space clicks a button by way of PersonType; in an edit box it does nothing here.
            if (focus && focus->IsButton()) PersonType(u' ');
            return;
        default:
            // Every other key goes to a focused edit box with its modifiers; with any other focus
            // it is dropped.
            if (focus && focus->IsEdit()) focus->EditKey(msg.wParam, msg.ctrl, msg.shift);
            return;
    }
}

}  // namespace platform
