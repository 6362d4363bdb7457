// Coverage-guided fuzzing of the main dialog: each input becomes a scenario
// of a person's actions (ActionScript), run on the headless dialog, and after
// every action the dialog must still be sound:
//   - no crash and no sanitizer report;
//   - no box over its limit and no length prompt, which no input can need;
//   - the register's views show one value (RegisterViewsAgree; an empty box,
//     a lone "0x" and blank cells read 0, which covers the moments while a
//     box is being retyped);
//   - the text box changes only through the panel's boxes, their radios,
//     Clear or a restart: nothing the person typed is lost elsewhere;
//   - after an edit of the text box, the panel's other boxes show the text's
//     UTF-16, ANSI and UTF-8 forms and its digests; after a click on a digest
//     radio, that digest is the text's;
//   - no action of normal size takes longer than a frame of processor time
//     (BW_FRAME_MS, 16 by default; sanitized builds set a larger budget).
// A failure prints the scenario that shows it and aborts.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ActionScript.h"
#include "CBitwrightDlgTestAccess.h"
#include "DialogChecks.h"
#include "ScenarioParser.h"
#include "ScenarioRunner.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "encoding/CodeUnitGroups.h"
#include "platform/CodePage.h"
#include "platform/Desktop.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

namespace {

// Texts up to this size count as normal input for the time budget.
constexpr std::size_t kNormalChars = 4096;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double FrameBudgetMs() {
    static const double budget = [] {
        const char* env = std::getenv("BW_FRAME_MS");
        return env && *env ? std::atof(env) : 16.0;
    }();
    return budget;
}

const std::vector<int>& MainDialogControls() {
    static const std::vector<int> ids = [] {
        CBitwrightDlg dlg;
        std::vector<int> out;
        for (const auto& c : dlg.Template().controls)
            if (c.id > 0) out.push_back(c.id);
        return out;
    }();
    return ids;
}

std::size_t TextSize(const CBitwrightDlg& dlg) {
    std::size_t total = 0;
    for (const auto& c : dlg.Controls()) total += static_cast<std::size_t>(c->GetWindowTextLength());
    return total;
}

[[noreturn]] void Fail(const std::string& script, const drive::Step& step, const std::string& why) {
    std::fprintf(stderr, "dialog fuzzer: after line %d: %s\n--- scenario ---\n%s----------------\n", step.line,
                 why.c_str(), script.c_str());
    std::abort();
}

// The text box changes only through the panel's own boxes, their byte-order
// radios, Clear, or a fresh start; a digest, a copy or any other control
// must leave what the person typed alone.
bool MayChangeTheText(const drive::Step& step, int focusBefore) {
    using drive::Word;
    if (step.word == Word::Restart) return true;
    // A tab typed inside a text moves the focus on mid-step.
    if (step.word == Word::Type && step.text.find(u'\t') != std::u16string::npos) return true;
    const bool byControl = step.word == Word::Click || step.word == Word::Select;
    const int target = byControl ? step.control : focusBefore;
    if (step.word != Word::Click && step.word != Word::Type && step.word != Word::Paste && step.word != Word::Key)
        return false;
    for (int id : {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_CLEAR, IDC_UNICODE_LITTLE, IDC_UNICODE_BIG,
                   IDC_ANSI_LITTLE, IDC_ANSI_BIG})
        if (target == id) return true;
    return false;
}

bool EditsTheText(const drive::Step& step, int focusBefore) {
    using drive::Word;
    return focusBefore == IDC_TEXT && (step.word == Word::Type || step.word == Word::Paste || step.word == Word::Key);
}

// The twin that writes the code-unit boxes whole shows the same texts and
// selections.
std::string SameControls(const CBitwrightDlg& dlg, const CBitwrightDlg& twin) {
    const auto& controls = dlg.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const platform::CWnd& a = *controls[i];
        const platform::CWnd& b = *twin.Controls()[i];
        if (a.GetWindowText() != b.GetWindowText() || a.GetSel() != b.GetSel())
            return "control " + std::to_string(a.GetDlgCtrlID()) + " shows \"" + platform::Narrow(a.GetWindowText()) +
                   "\" where writing the code-unit boxes whole shows \"" + platform::Narrow(b.GetWindowText()) + "\"";
    }
    return {};
}

// One run of a scenario: the driver with its private folder, in which a FIFO
// that no one writes to waits to be opened (Windows has no FIFOs in folders).
class Session {
public:
    Session() : m_runner("fuzz", m_log) {}

    bool Start() {
        if (!m_runner.Begin()) return false;
#if !defined(_WIN32)
        const std::string fifo = platform::Narrow(m_runner.TempPath()) + "/fifo";
        mkfifo(fifo.c_str(), 0600);
#endif
        return true;
    }
    drive::ScenarioRunner& Runner() { return m_runner; }

    // Runs one step; returns the processor time it took.
    double Timed(const drive::Step& step) {
        const double start = ThreadMs();
        m_runner.Do(step);
        return ThreadMs() - start;
    }

private:
    std::ostringstream m_log;
    drive::ScenarioRunner m_runner;
};

double Retime(const std::vector<drive::Step>& steps, std::size_t index) {
    Session session;
    if (!session.Start()) return 0;
    for (std::size_t i = 0; i < index; ++i) session.Runner().Do(steps[i]);
    return session.Timed(steps[index]);
}

}  // namespace

// How many actions all inputs of this process ran, reported when it ends.
struct ActionCount {
    ~ActionCount() {
        if (actions > 0) std::fprintf(stderr, "dialog fuzzer: %llu actions run\n", actions);
    }
    unsigned long long actions = 0;
} g_count;

// A code page's tables are built on its first use, once per process: that is
// start-up work, not a handler's, so it is done before the clock runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (unsigned codePage : fuzz::CodePages()) {
        platform::MultiByteToWideChar(codePage, "A");
        encoding::AnsiGroups::For(codePage);
    }
    MainDialogControls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string script = fuzz::ActionScript(data, size, MainDialogControls());
    // BW_FUZZ_PRINT=1 shows each input as the scenario it is.
    static const bool print = std::getenv("BW_FUZZ_PRINT") != nullptr;
    if (print) std::fprintf(stderr, "--- scenario ---\n%s", script.c_str());
    const drive::ParsedScenario parsed = drive::ParseScenario(script);
    if (!parsed.errors.empty()) {
        std::fprintf(stderr, "dialog fuzzer: line %d of its own scenario: %s\n%s", parsed.errors.front().line,
                     parsed.errors.front().why.c_str(), script.c_str());
        std::abort();
    }
    Session twin;
    if (!twin.Start()) return 0;
    Session session;
    if (!session.Start()) return 0;
    for (std::size_t i = 0; i < parsed.steps.size(); ++i) {
        const drive::Step& step = parsed.steps[i];
        drive::ScenarioRunner& runner = session.Runner();
        const int focusBefore = runner.Dialog().GetFocusId();
        const std::u16string textBefore = runner.Dialog().GetDlgItemText(IDC_TEXT);
        const double took = session.Timed(step);
        if (drive::IsAction(step.word)) ++g_count.actions;
        platform::SetDesktop(&twin.Runner().Desktop());
        CBitwrightDlgTestAccess::WriteCodeUnitsWhole(twin.Runner().Dialog(), true);
        twin.Runner().Do(step);
        platform::SetDesktop(&runner.Desktop());

        const CBitwrightDlg& dlg = runner.Dialog();
        for (const std::string& why : {RegisterViewsAgree(dlg), NoBoxOverItsLimit(dlg),
                                       NoLengthPrompt(runner.Desktop()), SameControls(dlg, twin.Runner().Dialog())})
            if (!why.empty()) Fail(script, step, why);
        if (dlg.GetDlgItemText(IDC_TEXT) != textBefore && !MayChangeTheText(step, focusBefore))
            Fail(script, step, "the text box changed from \"" + platform::Narrow(textBefore) + "\" to \"" +
                                   platform::Narrow(dlg.GetDlgItemText(IDC_TEXT)) + "\"");
        if (EditsTheText(step, focusBefore) && dlg.GetDlgItemText(IDC_TEXT) != textBefore)
            if (std::string why = PanelShowsTheText(dlg); !why.empty()) Fail(script, step, why);
        if (step.word == drive::Word::Click && (step.control == IDC_MD5_32 || step.control == IDC_MD5_16))
            if (std::string why = Md5BoxShowsTheText(dlg); !why.empty()) Fail(script, step, why);
        if (step.word == drive::Word::Click && (step.control == IDC_CRC32 || step.control == IDC_CRC64))
            if (std::string why = CrcBoxShowsTheText(dlg); !why.empty()) Fail(script, step, why);
        // A slow moment of a busy machine is not a slow handler: the same
        // steps are run again in a fresh session and the step timed anew.
        // Typing is one keystroke, and so one round of handlers, per character.
        const double budget =
            FrameBudgetMs() * static_cast<double>(step.word == drive::Word::Type ? std::max<std::size_t>(1, step.text.size()) : 1);
        if (took > budget && TextSize(dlg) <= kNormalChars) {
            const double again = Retime(parsed.steps, i);
            // The second session has ended and unset its desktop.
            platform::SetDesktop(&runner.Desktop());
            if (again > budget)
                Fail(script, step, "the action took " + std::to_string(std::min(took, again)) +
                                       " ms of processor time");
        }
    }
    return 0;
}
