/*
 * Runs parsed scenario steps against a dialog on a recording desktop and prints each failure or
 * error as "file:line: message" to the given stream. Run calls Begin once, which makes a temporary
 * directory, sets code page 1252 and builds the first dialog. It then hands each step to Do, which
 * routes it to set-up, an action, a check or a dump. The desktop's ForgetShown is called before
 * every action, and checks read the dialog and desktop state afterwards. Checks count passes and
 * failures through Report, while broken set-up steps go through Error and set hadError_.
 */
#include "ScenarioRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "DropFiles.h"
#include "FreshDialog.h"
#include "QuotedText.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/CodePage.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

namespace drive {

namespace {

// Every balloon an expect-balloon step matches must carry exactly this title; BalloonsShown lists
// any other title it sees.
constexpr char16_t kBalloonTitle[] = u"提示";

// The position of an id in kBitCellIds is its bit number, so a control at index 5 is "bit5"; an id
// that is not a cell gives -1.
int BitOfCell(int id) {
    const auto it = std::find(kBitCellIds.begin(), kBitCellIds.end(), id);
    return it == kBitCellIds.end() ? -1 : static_cast<int>(it - kBitCellIds.begin());
}

// The two known templates get the words expect-modal uses, and any other id is shown by number so
// a dump still names it.
std::string ModalName(int templateId) {
    if (templateId == IDD_ABOUTBOX) return "about";
    if (templateId == IDD_ASCII) return "ascii";
    return "template " + std::to_string(templateId);
}

// Parts are separated by ", ", and an empty vector gives an empty string.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// lexically_normal folds "." and ".." and doubled separators without touching the disk, so two
// spellings of one file become the same key in createdFiles_.
std::filesystem::path FsPath(const std::u16string& path) { return std::filesystem::path(path).lexically_normal(); }

}  // namespace

// Only a reference to the stream is kept, so the stream must outlive the runner.
ScenarioRunner::ScenarioRunner(std::string fileName, std::ostream& out) : fileName_(std::move(fileName)), out_(out) {}

// The dialog and its desktop are destroyed here, before any member of the runner is destroyed.
ScenarioRunner::~ScenarioRunner() {
    fresh_.reset();
}

// When Begin fails it has already printed its reason, and no step runs.
void ScenarioRunner::Run(const std::vector<Step>& steps) {
    if (!Begin()) return;
    for (const Step& step : steps) Do(step);
}

CBitwrightDlg& ScenarioRunner::Dialog() { return fresh_->dlg; }

platform::RecordingDesktop& ScenarioRunner::Desktop() { return fresh_->desktop; }

bool ScenarioRunner::Begin() {
    std::string why;
    if (!tmp_.Create(why)) {
        out_ << fileName_ << ":0: " << why << "\n";
        hadError_ = true;
        return false;
    }
    tmpPath_ = tmp_.Path().u16string();
    // The code page is set before the first dialog is built, so the dialog starts under 1252
    // unless a codepage step changes it later.
    platform::SetAnsiCodePage(1252);
    StartDialog();
    return true;
}

// A fresh dialog on a fresh desktop, as the program starts: created, first
// paint done. The code page is a process setting and stays.
void ScenarioRunner::StartDialog() {
    // The old dialog is destroyed before the new one is built, so the two never exist at once.
    fresh_.reset();
    fresh_ = std::make_unique<FreshDialog>();
}

// Anything that is not an action, a check or a dump goes to SetUp, whose default case ignores
// words it does not handle.
void ScenarioRunner::Do(const Step& step) {
    if (IsAction(step.word)) {
        fresh_->desktop.ForgetShown();
        Act(step);
    } else if (IsCheck(step.word)) {
        Check(step);
    } else if (step.word == Word::Dump) {
        Dump(step);
    } else {
        SetUp(step);
    }
}

void ScenarioRunner::SetUp(const Step& step) {
    switch (step.word) {
        // Code pages are probed by converting "A"; an empty result means the platform cannot use
        // that page. For example, 1252 gives "A" and is accepted, while CP_THREAD_ACP is refused
        // outright.
        case Word::Codepage:
            // The platform converts nothing with a code page it does not know.
            if (static_cast<unsigned>(step.a) == platform::CP_THREAD_ACP ||
                platform::WideCharToMultiByte(static_cast<unsigned>(step.a), u"A").empty())
                return Error(step, "unknown code page " + std::to_string(step.a));
            platform::SetAnsiCodePage(static_cast<unsigned>(step.a));
            return;
        case Word::Restart: return StartDialog();
        case Word::FileDialog:
            // Answers are queued in step order for later file dialogs, and "cancel" queues an
            // empty answer. The step must carry at least one path.
            if (step.option == "cancel") fresh_->desktop.fileDialogAnswers.push_back(std::nullopt);
            else fresh_->desktop.fileDialogAnswers.push_back(Expand(step.paths.front()));
            return;
        case Word::Clipboard: fresh_->desktop.clipboardBusy = step.option == "busy"; return;
        case Word::File: {
            const std::u16string path = Expand(step.paths.front());
            std::string bytes;
            for (char16_t c : step.text) bytes += static_cast<char>(static_cast<unsigned char>(c));
            try {
                // errno is cleared so that only an error set during this write is added to the
                // message; when it stays 0, the message ends at the path.
                errno = 0;
                std::ofstream f(FsPath(path), std::ios::binary | std::ios::trunc);
                if (!(f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && f.flush()))
                    return Error(step, "cannot write the file " + Quote(path) +
                                           (errno ? std::string(": ") + std::strerror(errno) : ""));
                // The absolute path is remembered so that rm-file can delete only files the
                // scenario itself wrote.
                createdFiles_.insert(std::filesystem::absolute(FsPath(path)));
            } catch (const std::exception& e) {
                return Error(step, "cannot write the file " + Quote(path) + ": " + e.what());
            }
            return;
        }
        case Word::RmFile: {
            const std::u16string path = Expand(step.paths.front());
            try {
                const auto abs = std::filesystem::absolute(FsPath(path));
                if (!createdFiles_.count(abs)) return Error(step, Quote(path) + " was not created with file");
                std::error_code ec;
                if (!std::filesystem::remove(abs, ec))
                    return Error(step, "cannot delete " + Quote(path) + (ec ? ": " + ec.message() : ": it is gone"));
                createdFiles_.erase(abs);
            } catch (const std::exception& e) {
                return Error(step, "cannot delete " + Quote(path) + ": " + e.what());
            }
            return;
        }
        default: return;
    }
}

void ScenarioRunner::Act(const Step& step) {
    CBitwrightDlg& dlg = fresh_->dlg;
    switch (step.word) {
        case Word::Click: return dlg.PersonClick(step.control);
        case Word::Focus: return dlg.PersonFocus(step.control);
        case Word::Select: return dlg.PersonSelect(step.control, step.a, step.b);
        case Word::Type:
            // Text is typed one unit at a time, as separate keystrokes.
            for (char16_t c : step.text) dlg.PersonType(c);
            return;
        case Word::Paste: return dlg.PersonPaste(step.text);
        case Word::Key: return dlg.PersonKey(step.vk, step.ctrl, false);
        // The system-menu step always chooses the about item.
        case Word::SysMenu: return dlg.PersonSysCommand(IDM_ABOUTBOX);
        case Word::Drop: {
            std::vector<std::u16string> paths;
            for (const auto& p : step.paths) paths.push_back(Expand(p));
            const platform::Rect window = dlg.GetWindowRect();
            DropPoint at;
            // Drop points are measured from the window's top-left corner. A window 400 wide gives
            // (200, -10) for a title drop, which is outside the client area.
            if (step.option == "title") {
                // The title bar lies above the client area.
                at = {window.Width() / 2, -10, false};
            } else {
                const platform::Rect r = dlg.GetDlgItem(step.control)->GetWindowRect();
                // The control's centre is moved into window coordinates: a control spanning 110 to
                // 150 in a window whose left edge is 100 gives x = 30.
                at.x = (r.left + r.right) / 2 - window.left;
                at.y = (r.top + r.bottom) / 2 - window.top;
                // A control of the collapsed panel lies outside the window.
                at.inClientArea = at.x >= 0 && at.y >= 0 && at.x < window.Width() && at.y < window.Height();
            }
            return DropFiles(dlg, paths, at);
        }
        default: return;
    }
}

void ScenarioRunner::Check(const Step& step) {
    CBitwrightDlg& dlg = fresh_->dlg;
    const platform::RecordingDesktop& desk = fresh_->desktop;
    const std::string name = step.controlName;
    switch (step.word) {
        case Word::Expect: {
            const std::u16string text = dlg.GetDlgItemText(step.control);
            return Report(step, text == step.text, name + " " + Quote(step.text), Quote(text));
        }
        case Word::ExpectSel: {
            // Both ends of the edit's selection must equal the step's two numbers.
            const auto [a, b] = dlg.GetDlgItem(step.control)->GetSel();
            const auto sel = [](int x, int y) { return "sel " + std::to_string(x) + " " + std::to_string(y); };
            return Report(step, a == step.a && b == step.b, name + " " + sel(step.a, step.b), sel(a, b));
        }
        case Word::ExpectFocus: {
            // A focus id of 0 means no control has focus.
            const int focus = dlg.GetFocusId();
            return Report(step, focus == step.control, "focus " + name,
                          "focus " + (focus ? ControlName(focus) : std::string("none")));
        }
        case Word::ExpectCheck: {
            const auto check = static_cast<int>(dlg.IsDlgButtonChecked(step.control));
            return Report(step, check == step.a, name + " check " + std::to_string(step.a),
                          "check " + std::to_string(check));
        }
        case Word::ExpectCells: {
            // The expected cells are grouped in fours to match CellSymbols, so "10.10101" becomes
            // "10.1 0101". Because got also carries any odd-cell suffix, an odd cell always fails
            // the check.
            std::u16string expected;
            for (std::size_t i = 0; i < step.text.size(); ++i) {
                if (i && i % 4 == 0) expected += u' ';
                expected += step.text[i];
            }
            const std::string got = CellSymbols();
            return Report(step, got == Quote(expected), "cells " + Quote(expected), "cells " + got);
        }
        case Word::ExpectBalloon: {
            // A balloon matches only if its control, text, title and warning icon all agree; any
            // one matching balloon is enough.
            const bool ok = std::any_of(desk.balloons.begin(), desk.balloons.end(), [&](const auto& b) {
                return b.controlId == step.control && b.text == step.text && b.title == kBalloonTitle &&
                       b.icon == platform::BalloonIcon::Warning;
            });
            return Report(step, ok, "balloon " + name + " " + Quote(step.text), BalloonsShown());
        }
        case Word::ExpectNoBalloon:
            return Report(step, desk.balloons.empty(), "no balloon", BalloonsShown());
        case Word::ExpectMessageBox: {
            // Message boxes are matched on text alone.
            const bool ok = std::any_of(desk.messageBoxes.begin(), desk.messageBoxes.end(),
                                        [&](const auto& m) { return m.text == step.text; });
            return Report(step, ok, "messagebox " + Quote(step.text), MessageBoxesShown());
        }
        case Word::ExpectNoMessageBox:
            return Report(step, desk.messageBoxes.empty(), "no messagebox", MessageBoxesShown());
        case Word::ExpectClipboard:
            return Report(step, desk.clipboard == step.text, "clipboard " + Quote(step.text),
                          "clipboard " + Quote(desk.clipboard));
        case Word::ExpectModal: {
            const auto shown = [&](int id) {
                return std::count(desk.modalTemplates.begin(), desk.modalTemplates.end(), id) > 0;
            };
            // Any option other than "about" or "ascii" requires that neither of the two was shown;
            // other templates are not considered.
            const bool ok = step.option == "about"   ? shown(IDD_ABOUTBOX)
                            : step.option == "ascii" ? shown(IDD_ASCII)
                                                     : !shown(IDD_ABOUTBOX) && !shown(IDD_ASCII);
            return Report(step, ok, "modal " + step.option, ModalsShown());
        }
        case Word::ExpectCalculator:
            return Report(step, desk.calculatorRequests == step.a, "calculator " + std::to_string(step.a),
                          "calculator " + std::to_string(desk.calculatorRequests));
        case Word::ExpectWindow: {
            const platform::Rect window = dlg.GetWindowRect();
            // Any option but "collapsed" is tested as expanded. Collapsed means the window ends
            // where the encoding group begins, and expanded means it has the full rect's height.
            const bool ok = step.option == "collapsed"
                                ? window.bottom == dlg.GetDlgItem(IDC_ENCODING_GROUP)->GetWindowRect().top
                                : window.Height() == dlg.m_fullRect.Height();
            return Report(step, ok, "window " + step.option, "window " + WindowState());
        }
        default: return;
    }
}

void ScenarioRunner::Dump(const Step& step) {
    const CBitwrightDlg& dlg = fresh_->dlg;
    const platform::RecordingDesktop& desk = fresh_->desktop;
    out_ << fileName_ << ":" << step.line << ": dump: focus "
         << (dlg.GetFocusId() ? ControlName(dlg.GetFocusId()) : std::string("none")) << ", window "
         << WindowState() << ", cells " << CellSymbols() << "\n";
    out_ << "  shown: " << BalloonsShown() << "; " << MessageBoxesShown() << "; " << ModalsShown()
         << "; clipboard " << Quote(desk.clipboard) << (desk.clipboardBusy ? " (busy)" : "") << "; calculator "
         << desk.calculatorRequests << "\n";
    // Controls with id -1 are skipped. Edits add their selection, and auto radio buttons and check
    // boxes add their check state.
    for (const auto& c : dlg.Controls()) {
        const int id = c->GetDlgCtrlID();
        if (id == -1) continue;
        out_ << "  " << id;
        if (const int bit = BitOfCell(id); bit >= 0) out_ << " bit" << bit;
        out_ << " " << Quote(c->GetWindowText());
        if (c->IsEdit()) {
            const auto [a, b] = c->GetSel();
            out_ << " sel " << a << " " << b;
        }
        if (c->Kind() == platform::ControlKind::AutoRadioButton || c->Kind() == platform::ControlKind::AutoCheckBox)
            out_ << " check " << c->GetCheck();
        out_ << "\n";
    }
}

// A pass is only counted; a failure is counted and prints both the expected and the actual
// description.
void ScenarioRunner::Report(const Step& step, bool ok, const std::string& expected, const std::string& got) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << fileName_ << ":" << step.line << ": expected " << expected << " got " << got << "\n";
}

void ScenarioRunner::Error(const Step& step, const std::string& why) {
    hadError_ = true;
    out_ << fileName_ << ":" << step.line << ": " << why << "\n";
}

// Every "$TMP" is replaced with the temporary directory: with tmpPath_ "/t/x", "$TMP/a.bin"
// becomes "/t/x/a.bin". The search resumes after each replaced token.
std::u16string ScenarioRunner::Expand(const std::u16string& path) const {
    static constexpr std::u16string_view kTmp = u"$TMP";
    std::u16string out;
    std::size_t from = 0;
    for (std::size_t at; (at = path.find(kTmp, from)) != std::u16string::npos; from = at + kTmp.size())
        out += path.substr(from, at - from) + tmpPath_;
    return out + path.substr(from);
}

std::string ScenarioRunner::ControlName(int id) const {
    const int bit = BitOfCell(id);
    return bit >= 0 ? "bit" + std::to_string(bit) : std::to_string(id);
}

// The cells as expect-cells writes them, in quotes; '?' for a cell holding
// anything but "1", "0" or nothing, with its text after the quotes.
std::string ScenarioRunner::CellSymbols() const {
    // Bits run from 63 down to 0, with a space before bits 59, 55 and so on, giving 16 groups of
    // four. An empty cell shows as '.'.
    std::u16string symbols;
    std::vector<std::string> odd;
    for (int bit = 63; bit >= 0; --bit) {
        const std::u16string text = fresh_->dlg.GetDlgItemText(kBitCellIds[static_cast<std::size_t>(bit)]);
        char16_t s = u'?';
        if (text.empty()) s = u'.';
        else if (text == u"0" || text == u"1") s = text[0];
        else odd.push_back("bit" + std::to_string(bit) + " " + Quote(text));
        if (bit != 63 && bit % 4 == 3) symbols += u' ';
        symbols += s;
    }
    return Quote(symbols) + (odd.empty() ? "" : " (" + Join(odd) + ")");
}

// Uses the same two tests as expect-window; a height matching neither is reported with the numbers
// a maintainer needs to compare.
std::string ScenarioRunner::WindowState() const {
    const platform::Rect window = fresh_->dlg.GetWindowRect();
    const int panelTop = fresh_->dlg.GetDlgItem(IDC_ENCODING_GROUP)->GetWindowRect().top;
    if (window.bottom == panelTop) return "collapsed";
    if (window.Height() == fresh_->dlg.m_fullRect.Height()) return "expanded";
    return "of height " + std::to_string(window.Height()) + " (collapsed ends at " + std::to_string(panelTop) +
           ", expanded is " + std::to_string(fresh_->dlg.m_fullRect.Height()) + " high)";
}

std::string ScenarioRunner::BalloonsShown() const {
    std::vector<std::string> shown;
    for (const auto& b : fresh_->desktop.balloons) {
        std::string s = "balloon " + ControlName(b.controlId) + " " + Quote(b.text);
        // Only deviations from what expect-balloon requires are added, so a correct balloon reads
        // as its control and text alone.
        if (b.title != kBalloonTitle) s += " title " + Quote(b.title);
        if (b.icon != platform::BalloonIcon::Warning) s += " not a warning";
        shown.push_back(std::move(s));
    }
    return shown.empty() ? "no balloon" : Join(shown);
}

std::string ScenarioRunner::MessageBoxesShown() const {
    std::vector<std::string> shown;
    for (const auto& m : fresh_->desktop.messageBoxes) shown.push_back("messagebox " + Quote(m.text));
    return shown.empty() ? "no messagebox" : Join(shown);
}

std::string ScenarioRunner::ModalsShown() const {
    std::vector<std::string> shown;
    for (int id : fresh_->desktop.modalTemplates) shown.push_back("modal " + ModalName(id));
    // "modal none" is the text expect-modal's failure message shows when nothing was shown.
    return shown.empty() ? "modal none" : Join(shown);
}

}  // namespace drive
