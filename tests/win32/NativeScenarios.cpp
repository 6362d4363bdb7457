// native-scenarios FILE.scn [...]: runs scenario files on the main dialog
// shown in the native window. The person's actions go in as the messages
// a keyboard and a mouse give; after every action each control must show
// what the model holds (text, selection, check, visibility, focus), and
// the file's own checks then hold for the window as for the model.
// Actions no message gives here run on the model as the headless driver
// runs them: `select` (a drag without its release), `drop`, and keys
// while no control has the focus.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioParser.h"
#include "ScenarioRunner.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/CWnd.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"
#include "win32/NativeTranslation.h"
#include "win32/NativeWindow.h"
#include "win32/SystemHeaders.h"

namespace {

std::u16string TextOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, buffer.data(), length + 1);
    return win32::FromWide(buffer.c_str(), static_cast<std::size_t>(length));
}

void HoldModifiers(bool ctrl) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

bool PutOnClipboard(const std::u16string& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory) {
        memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

class NativeRun {
public:
    NativeRun(const std::string& name, std::ostream& out) : m_name(name), m_out(out), m_runner(name, out) {}

    bool Run(const std::vector<drive::Step>& steps) {
        if (!m_runner.Begin()) return false;
        Open();
        for (const drive::Step& step : steps) {
            if (step.word == drive::Word::Restart) {
                m_window.reset();
                m_runner.Do(step);
                Open();
                continue;
            }
            if (!drive::IsAction(step.word)) {
                // Checks and set-up words change nothing the window shows.
                m_runner.Do(step);
                continue;
            }
            if (!Act(step)) m_runner.Do(step);
            m_window->Sync();
            CheckMirror(step.line);
        }
        m_window.reset();
        return true;
    }
    int Passed() const { return m_runner.Passed(); }
    int Failed() const { return m_runner.Failed() + m_mismatches; }

private:
    void Open() {
        m_window = std::make_unique<win32::NativeWindow>(m_runner.Dialog(), nullptr);
        m_window->Show();
        m_window->Sync();
    }
    HWND Item(int id) const { return m_window->ControlWindow(id); }

    // The action as messages to the window; false when none give it here.
    bool Act(const drive::Step& step) {
        m_runner.Desktop().ForgetShown();
        switch (step.word) {
            case drive::Word::Click: {
                HWND control = Item(step.control);
                if (!control || !IsWindowVisible(control)) return false;
                RECT r{};
                GetClientRect(control, &r);
                // An edit box is clicked right of its text: the caret goes
                // to the end, as a click on a short text puts it.
                const bool edit = m_runner.Dialog().GetDlgItem(step.control)->IsEdit();
                const LPARAM at = MAKELPARAM(edit ? r.right - 1 : r.right / 2, r.bottom / 2);
                if (edit) SendMessageW(control, EM_SCROLLCARET, 0, 0);
                SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
                SendMessageW(control, WM_LBUTTONUP, 0, at);
                return true;
            }
            case drive::Word::Focus: {
                HWND control = Item(step.control);
                if (!control || !IsWindowVisible(control)) return false;
                SetFocus(control);
                return true;
            }
            case drive::Word::Type:
                for (const char16_t c : step.text) {
                    HWND focus = GetFocus();
                    if (!m_window->ControlWindow(GetDlgCtrlID(focus))) {
                        m_runner.Dialog().PersonType(c);
                        continue;
                    }
                    const platform::UINT vk = c == u'\t' ? VK_TAB : c == u'\b' ? VK_BACK : c == u'\r' ? VK_RETURN : 0;
                    if (vk) SendMessageW(focus, WM_KEYDOWN, vk, 1);
                    else SendMessageW(focus, WM_CHAR, c, 1);
                }
                return true;
            case drive::Word::Key: {
                HWND focus = GetFocus();
                if (!focus || !m_window->ControlWindow(GetDlgCtrlID(focus))) return false;
                HoldModifiers(step.ctrl);
                SendMessageW(focus, WM_KEYDOWN, step.vk, 1);
                HoldModifiers(false);
                return true;
            }
            case drive::Word::Paste: {
                HWND focus = GetFocus();
                if (!focus || !m_window->ControlWindow(GetDlgCtrlID(focus)) || !PutOnClipboard(step.text))
                    return false;
                HoldModifiers(true);
                SendMessageW(focus, WM_KEYDOWN, 'V', 1);
                HoldModifiers(false);
                return true;
            }
            case drive::Word::SysMenu:
                SendMessageW(m_window->Handle(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
                return true;
            default: return false;
        }
    }

    void Mismatch(int line, const std::string& what) {
        m_out << m_name << ":" << line << ": the window shows " << what << "\n";
        ++m_mismatches;
    }

    // Every control shows what the model holds.
    void CheckMirror(int line) {
        if (m_window->Finished()) return;
        CBitwrightDlg& dlg = m_runner.Dialog();
        for (const auto& control : dlg.Controls()) {
            const int id = control->GetDlgCtrlID();
            if (id <= 0) continue;
            HWND hwnd = Item(id);
            const std::string name = std::to_string(id);
            const bool shown = dlg.IsShownInWindow(*control);
            if (shown != ((GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0))
                Mismatch(line, name + (shown ? " hidden" : " shown"));
            const platform::ControlKind kind = control->Kind();
            if (kind == platform::ControlKind::Picture || kind == platform::ControlKind::Icon) continue;
            // A caption in the window's language; a box's text as it is.
            const std::u16string want =
                control->IsEdit() ? control->GetWindowText() : win32::UiText(control->GetWindowText());
            if (TextOf(hwnd) != want)
                Mismatch(line, name + " \"" + platform::Narrow(TextOf(hwnd)) + "\", the model \"" +
                                   platform::Narrow(want) + "\"");
            if (control->IsEdit()) {
                DWORD start = 0;
                DWORD end = 0;
                SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                const auto [a, b] = control->GetSel();
                if (static_cast<int>(start) != a || static_cast<int>(end) != b)
                    Mismatch(line, name + " sel " + std::to_string(start) + " " + std::to_string(end) +
                                       ", the model " + std::to_string(a) + " " + std::to_string(b));
            }
            if (kind == platform::ControlKind::AutoCheckBox || kind == platform::ControlKind::AutoRadioButton) {
                if (SendMessageW(hwnd, BM_GETCHECK, 0, 0) != control->GetCheck()) Mismatch(line, name + " check");
            }
        }
        // A control the window does not show cannot take the focus; the
        // model still can give it one that lies below a shrunk window's edge.
        const int focus = dlg.GetFocusId();
        const platform::CWnd* focused = dlg.GetDlgItem(focus);
        if (focused && dlg.IsShownInWindow(*focused) && GetDlgCtrlID(GetFocus()) != focus)
            Mismatch(line, "the focus on " + std::to_string(GetDlgCtrlID(GetFocus())) + ", the model's on " +
                               std::to_string(focus));
    }

    std::string m_name;
    std::ostream& m_out;
    drive::ScenarioRunner m_runner;
    std::unique_ptr<win32::NativeWindow> m_window;
    int m_mismatches = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int passed = 0;
    int failed = 0;
    bool error = false;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream source;
        source << in.rdbuf();
        const drive::ParsedScenario parsed = drive::ParseScenario(source.str());
        if (!in || !parsed.errors.empty()) {
            std::cout << argv[i] << ": cannot be read or parsed\n";
            error = true;
            continue;
        }
        NativeRun run(argv[i], std::cout);
        if (!run.Run(parsed.steps)) error = true;
        passed += run.Passed();
        failed += run.Failed();
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return error ? 2 : failed ? 1 : 0;
}
