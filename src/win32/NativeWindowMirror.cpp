// The model shown in the native controls, after every input: only what
// differs from what a control shows is written.
#include <algorithm>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "win32/NativePictures.h"
#include "win32/NativeTranslation.h"
#include "win32/NativeWindow.h"
#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

bool IsPushButton(const platform::CWnd* c) {
    return c && (c->Kind() == platform::ControlKind::PushButton || c->Kind() == platform::ControlKind::DefPushButton);
}

// Whether a box with a scroll bar shows its last line (as far as the box
// scrolls); false when it has none to tell.
bool ShowsItsEnd(HWND box) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (!(GetWindowLongPtrW(box, GWL_STYLE) & WS_VSCROLL) || !GetScrollInfo(box, SB_VERT, &info)) return false;
    return info.nPos + static_cast<int>(std::max(info.nPage, 1u)) > info.nMax;
}

}  // namespace

void NativeWindow::Mirror() {
    if (!m_hwnd) return;
    m_mirroring = true;
    m_shownRevision = m_dialog.Revision();
    MirrorWindow();
    m_pictures->Mirror(m_dialog.Icon(), m_dialog.BackgroundImage());
    for (Child& child : m_children) MirrorControl(child);
    m_mirroring = false;
    MirrorFocus();
}

void NativeWindow::MirrorFocus() {
    // The model may hold the focus on a control the window does not show
    // (below the edge of the shrunk window); the system cannot focus a
    // hidden control, so the window's focus stays where it is. Input still
    // goes where the model's focus is: the model, not the window, routes it.
    if (m_finished || m_mirroring) return;
    HWND want = ControlWindow(m_dialog.GetFocusId());
    if (!want || GetFocus() == want || !IsWindowVisible(want)) return;
    m_mirroring = true;
    SetFocus(want);
    m_mirroring = false;
}

void NativeWindow::MirrorControl(Child& child) {
    const platform::CWnd& control = *child.control;
    // A control below the edge of a shrunk window is hidden too: nothing
    // can put the focus there.
    const bool shown = m_dialog.IsShownInWindow(control);
    const bool visible = (GetWindowLongPtrW(child.hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != visible) ShowWindow(child.hwnd, shown ? SW_SHOWNA : SW_HIDE);
    const platform::ControlKind kind = control.Kind();
    if (kind == platform::ControlKind::Picture || kind == platform::ControlKind::Icon) return;
    MirrorText(child);
    if (control.IsEdit()) MirrorSelection(child);
    if (control.IsButton()) MirrorButton(child);
    const uint32_t colour = m_dialog.ControlBackground(control.GetDlgCtrlID());
    if (colour != child.colour) {
        child.colour = colour;
        InvalidateRect(child.hwnd, nullptr, TRUE);
    }
}

void NativeWindow::MirrorText(Child& child) {
    if (!child.control->IsEdit()) {
        // A caption shows in the window's language.
        const std::u16string caption = UiText(child.control->GetWindowText());
        if (caption != child.text) SetWindowTextW(child.hwnd, Wide(caption));
        child.text = caption;
        return;
    }
    // A box shows the person's data as it is.
    const std::u16string& text = child.control->GetWindowText();
    if (text == child.text) return;
    if (!child.control->IsMultiLine()) {
        SetWindowTextW(child.hwnd, Wide(text));
    } else {
        // A long text changes in one place at a time: only that range is
        // written, and the box keeps the rest (its layout, its scroll).
        const std::u16string& old = child.text;
        std::size_t start = 0;
        while (start < old.size() && start < text.size() && old[start] == text[start]) ++start;
        std::size_t tail = 0;
        while (tail < old.size() - start && tail < text.size() - start &&
               old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        const std::u16string inserted = text.substr(start, text.size() - tail - start);
        SendMessageW(child.hwnd, EM_SETSEL, start, old.size() - tail);
        SendMessageW(child.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(inserted)));
        // The box's caret is where the replacement ended, in view.
        child.selStart = child.selEnd = child.caret = static_cast<int>(start + inserted.size());
    }
    child.text = text;
}

void NativeWindow::MirrorSelection(Child& child) {
    const platform::CWnd& control = *child.control;
    if (child.hwnd == m_pressed) return;
    const auto [start, end] = control.GetSel();
    const int caret = control.Caret();
    DWORD shownStart = 0;
    DWORD shownEnd = 0;
    SendMessageW(child.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&shownStart), reinterpret_cast<LPARAM>(&shownEnd));
    const bool same = static_cast<int>(shownStart) == start && static_cast<int>(shownEnd) == end &&
                      child.selStart == start && child.selEnd == end && child.caret == caret;
    // Each scroll costs Wine's edit box about as much as a write: a box
    // about to be scrolled to its end is not scrolled to its caret first,
    // and one showing its end already is not scrolled again.
    const bool toEnd = control.IsMultiLine() && control.ScrolledToBottomCount() != child.scrolledToBottom;
    if (!same) {
        // From the anchor to the caret: the caret goes where the model has it.
        const int anchor = caret == start ? end : start;
        SendMessageW(child.hwnd, EM_SETSEL, static_cast<WPARAM>(anchor), caret);
        if (control.IsMultiLine() && !toEnd) SendMessageW(child.hwnd, EM_SCROLLCARET, 0, 0);
        child.selStart = start;
        child.selEnd = end;
        child.caret = caret;
    }
    if (toEnd) {
        child.scrolledToBottom = control.ScrolledToBottomCount();
        if (!ShowsItsEnd(child.hwnd)) SendMessageW(child.hwnd, WM_VSCROLL, SB_BOTTOM, 0);
    }
}

void NativeWindow::MirrorButton(Child& child) {
    const platform::CWnd& control = *child.control;
    const platform::ControlKind kind = control.Kind();
    if (kind == platform::ControlKind::AutoCheckBox || kind == platform::ControlKind::AutoRadioButton) {
        const int check = control.GetCheck();
        if (static_cast<int>(SendMessageW(child.hwnd, BM_GETCHECK, 0, 0)) != check)
            SendMessageW(child.hwnd, BM_SETCHECK, static_cast<WPARAM>(check), 0);
        return;
    }
    // The focused push button is the default one; while the focus is
    // elsewhere, the dialog's own default button is.
    const platform::CWnd* focus = m_dialog.GetDlgItem(m_dialog.GetFocusId());
    const bool isDefault = IsPushButton(focus) ? focus == &control : kind == platform::ControlKind::DefPushButton;
    if (isDefault == child.isDefault) return;
    child.isDefault = isDefault;
    SendMessageW(child.hwnd, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace win32
