// What a person does in the controls, handed to the model before the
// controls act on it (see NativeWindow.h).
#include <cwchar>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "win32/ColourOutline.h"
#include "win32/KeyTranslation.h"
#include "win32/NativeTranslation.h"
#include "win32/NativeWindow.h"
#include "win32/PopupMenu.h"
#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

// GetKeyState reports the key as of the message being handled, not as of now; its high bit means
// held down.
bool Held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The clipboard's Unicode text; empty when it holds none.
std::u16string ClipboardText(HWND owner) {
    std::u16string text;
    // When no Unicode text is on the clipboard or it cannot be opened, the result is empty, which
    // ShowEditMenu reads as nothing to paste.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = FromWide(chars, wcslen(chars));
            GlobalUnlock(data);
        }
    }
    // Reached only when OpenClipboard succeeded, and only after the data is unlocked.
    CloseClipboard();
    return text;
}

// Where a context menu opens: at the mouse, or from the keyboard (no
// point) below the window's top left.
POINT MenuPoint(HWND hwnd, intptr_t lParam) {
    // -1 means the menu was opened from the keyboard. The coordinates are read as signed shorts,
    // so a point left of or above the primary screen stays negative: 0xFFF6 becomes -10.
    if (lParam != -1) return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.left, r.bottom};
}

// EM_GETSEL always gives start <= end, so it does not say which end the caret is at; HandleLeftUp
// works that out from pressAnchor.
std::pair<int, int> ShownSelection(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

}  // namespace

intptr_t NativeWindow::ControlProc(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam) {
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    Child* child = self ? self->ChildOf(hwnd) : nullptr;
    if (!child) {
        // The window is going: the control's class handles the rest.
        const auto own = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
        // A class with no procedure gets the default handling.
        if (!own) return DefWindowProcW(hwnd, message, wParam, lParam);
        return CallWindowProcW(own, hwnd, message, wParam, lParam);
    }
    // Relayed before any handling, so tooltips also see the mouse messages the model swallows.
    self->RelayMouse(hwnd, message, wParam, lParam);
    // While the window writes the model's state into its controls, their messages go straight to
    // the controls and never reach the model as a person's input.
    if (self->m_mirroring) return self->CallControl(*child, message, wParam, lParam);
    return self->HandleControl(*child, message, wParam, lParam);
}

intptr_t NativeWindow::CallControl(const Child& child, unsigned message, uintptr_t wParam, intptr_t lParam) {
    const intptr_t result =
        CallWindowProcW(reinterpret_cast<WNDPROC>(child.original), child.hwnd, message, wParam, lParam);
    // The outline is drawn after the box's own painting, so it lies over the frame the box just
    // drew.
    if ((message == WM_PAINT || message == WM_NCPAINT) && child.control->IsEdit())
        DrawColourOutline(child.hwnd, m_dialog.ControlBackground(child.control->GetDlgCtrlID()));
    return result;
}

void NativeWindow::RelayMouse(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam) const {
    if (m_mouseRelays.empty()) return;
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: break;
        default: return;
    }
    // The message's own screen position and time, not the mouse's current ones.
    const DWORD at = GetMessagePos();
    const POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    MSG msg{hwnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), point};
    // Tooltips destroyed since they were registered stay in the list and are skipped here.
    for (HWND tooltip : m_mouseRelays)
        if (IsWindow(tooltip)) SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

intptr_t NativeWindow::HandleControl(Child& child, unsigned message, uintptr_t wParam, intptr_t lParam) {
    platform::CWnd& control = *child.control;
    const int id = control.GetDlgCtrlID();
    const bool input = control.IsEdit() || control.IsButton();
    // Every other control (labels, group boxes) keeps its own handling.
    if (!input) return CallControl(child, message, wParam, lParam);
    switch (message) {
        // HandleKeyDown always returns 0, so the control never acts on a key by itself.
        case WM_KEYDOWN: HideBalloon(); return HandleKeyDown(child, static_cast<unsigned>(wParam));
        case WM_KEYUP:
            // Space let go on a button would click it: the model did that
            // when the character came.
            if (control.IsButton()) return 0;
            break;
        case WM_CHAR: {
            HideBalloon();
            // Tab, Enter, Backspace, Escape and the Ctrl letters were keys.
            const auto c = static_cast<char16_t>(wParam);
            // Characters below 0x20, and DEL, are dropped: they came through as keys already.
            // Backspace, for example, arrives again as character 0x08 and goes no further.
            if (c >= 0x20 && c != 0x7F) Deliver([&] { m_dialog.PersonType(c); });
            return 0;
        }
        case WM_SETFOCUS: {
            const intptr_t result = CallControl(child, message, wParam, lParam);
            // The model hears of the focus only when its own focus is elsewhere.
            if (m_dialog.GetFocusId() != id) Deliver([&] { m_dialog.PersonFocus(id); });
            return result;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            HideBalloon();
            // While m_busy is set, the press is swallowed: neither the control nor the model sees
            // it.
            if (m_busy) return 0;
            if (control.IsEdit()) m_pressed = child.hwnd;
            const intptr_t result = CallControl(child, message, wParam, lParam);
            // The end of the selection the press left, kept as the fixed end while the drag moves
            // the other.
            if (control.IsEdit()) child.pressAnchor = ShownSelection(child.hwnd).first;
            return result;
        }
        case WM_LBUTTONUP: return HandleLeftUp(child, message, wParam, lParam);
        case WM_CAPTURECHANGED:
            // lParam is the window taking the capture. Losing it to another window ends the drag,
            // so the next button-up reports no selection.
            if (m_pressed == child.hwnd && reinterpret_cast<HWND>(lParam) != child.hwnd) m_pressed = nullptr;
            break;
        case WM_RBUTTONDOWN: HideBalloon(); break;
        case WM_CONTEXTMENU:
            if (!control.IsEdit()) break;
            ShowEditMenu(child, lParam);
            return 0;
        case WM_PASTE:
        case WM_COPY:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO: {
            if (!control.IsEdit()) break;
            // The box's own commands (its menu, another program): the
            // model's, as from the box's menu.
            platform::EditCommand command = platform::EditCommand::Undo;
            if (message == WM_PASTE) command = platform::EditCommand::Paste;
            if (message == WM_COPY) command = platform::EditCommand::Copy;
            if (message == WM_CUT) command = platform::EditCommand::Cut;
            if (message == WM_CLEAR) command = platform::EditCommand::Delete;
            const std::u16string clipboard = command == platform::EditCommand::Paste ? ClipboardText(m_hwnd) : u"";
            Deliver([&] { m_dialog.PersonEditCommand(id, command, clipboard); });
            // TRUE tells the sender the undo succeeded.
            return message == WM_UNDO || message == EM_UNDO ? TRUE : 0;
        }
        default: break;
    }
    return CallControl(child, message, wParam, lParam);
}

intptr_t NativeWindow::HandleKeyDown(Child&, unsigned vk) {
    const KeyAction key = TranslateKey(vk, Held(VK_CONTROL), Held(VK_SHIFT));
    switch (key.kind) {
        case KeyAction::Key: Deliver([&] { m_dialog.PersonKey(key.vk, key.ctrl, key.shift); }); break;
        case KeyAction::Paste: {
            const std::u16string text = ClipboardText(m_hwnd);
            Deliver([&] { m_dialog.PersonPaste(text); });
            break;
        }
        case KeyAction::Copy: Deliver([&] { m_dialog.PersonCopy(); }); break;
        case KeyAction::Cut: Deliver([&] { m_dialog.PersonCut(); }); break;
        case KeyAction::None: break;
    }
    // Every key stops here: the control's own keys would change it behind
    // the model's back.
    return 0;
}

intptr_t NativeWindow::HandleLeftUp(Child& child, unsigned message, uintptr_t wParam, intptr_t lParam) {
    const platform::CWnd& control = *child.control;
    const int id = control.GetDlgCtrlID();
    const bool pressedHere = m_pressed == child.hwnd;
    // Cleared on every path, the busy one included, so no drag outlives its button.
    m_pressed = nullptr;
    if (m_busy) return 0;
    // A button let go where it was pressed clicks (BN_CLICKED reaches the
    // model through the window); let go elsewhere, it only took the focus.
    const bool pushed = control.IsButton() && (SendMessageW(child.hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED);
    const intptr_t result = CallControl(child, message, wParam, lParam);
    if (control.IsButton()) {
        // Let go off the button: no click, only the focus and the release.
        if (!pushed) Deliver([&] {
                m_dialog.PersonFocus(id);
                m_dialog.PersonMouseUp(id);
            });
        return result;
    }
    if (!pressedHere) return result;
    // An edit box: the selection the mouse made, caret where it went last.
    const auto [start, end] = ShownSelection(child.hwnd);
    // Drag from 5 to 2: the selection is (2, 5) and start differs from the anchor 5, so caret 2
    // and anchor 5. Drag from 5 to 9: (5, 9), so caret 9 and anchor 5.
    const int caret = start == child.pressAnchor ? end : start;
    const int anchor = caret == start ? end : start;
    Deliver([&] {
        m_dialog.PersonSelect(id, anchor, caret);
        m_dialog.PersonMouseUp(id);
    });
    return result;
}

void NativeWindow::ShowEditMenu(Child& child, intptr_t lParam) {
    const int id = child.control->GetDlgCtrlID();
    // The box takes the focus as its menu opens.
    Deliver([&] { m_dialog.PersonFocus(id); });
    if (m_finished) return;
    // Read once: whether Paste is enabled and the text it pastes come from this same read.
    const std::u16string clipboard = ClipboardText(m_hwnd);
    struct Item {
        platform::EditCommand command;
        const char16_t* text;
        bool separatorAfter;
    };
    // Each label carries its & mnemonic. A separator follows Redo and Delete.
    static constexpr Item kItems[] = {
        {platform::EditCommand::Undo, u"撤销(&U)", false},  {platform::EditCommand::Redo, u"重做(&R)", true},
        {platform::EditCommand::Cut, u"剪切(&T)", false},   {platform::EditCommand::Copy, u"复制(&C)", false},
        {platform::EditCommand::Paste, u"粘贴(&P)", false}, {platform::EditCommand::Delete, u"删除(&D)", true},
        {platform::EditCommand::SelectAll, u"全选(&A)", false},
    };
    PopupMenu menu;
    for (const Item& item : kItems) {
        const platform::EditCommand command = item.command;
        menu.AddItem(
            UiText(item.text),
            [this, id, command, &clipboard] { Deliver([&] { m_dialog.PersonEditCommand(id, command, clipboard); }); },
            m_dialog.CanEditCommand(id, command, !clipboard.empty()));
        if (item.separatorAfter) menu.AddSeparator();
    }
    const POINT at = MenuPoint(child.hwnd, lParam);
    // The program's additions get the same screen point the menu opens at.
    if (m_menuAddition) m_menuAddition(menu, at.x, at.y);
    menu.Run(m_hwnd, at.x, at.y);
}

void NativeWindow::ShowDialogMenu(intptr_t lParam) {
    const platform::CMenu* items = m_dialog.GetSystemMenu(FALSE);
    // A dialog without a system menu, or one that is busy or finished, shows no menu.
    if (!items || m_busy || m_finished) return;
    // The dialog's own commands (its About item), as in its system menu.
    PopupMenu menu;
    for (const auto& item : items->Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu.AddSeparator();
            continue;
        }
        const UINT id = item.id;
        // Each non-separator item reaches the model as that system command's id.
        menu.AddItem(UiText(item.text), [this, id] { Deliver([&] { m_dialog.PersonSysCommand(id); }); });
    }
    if (menu.Empty()) return;
    POINT at{0, 0};
    // From the keyboard the menu opens at the client area's top left on the screen, not below the
    // window as MenuPoint would place it.
    if (lParam != -1) at = MenuPoint(m_hwnd, lParam);
    else ClientToScreen(m_hwnd, &at);
    if (m_menuAddition) m_menuAddition(menu, at.x, at.y);
    menu.Run(m_hwnd, at.x, at.y);
}

}  // namespace win32
