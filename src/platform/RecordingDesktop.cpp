/*
 * Each request is answered at once and noted in public members that tests read afterwards. A modal
 * run creates and paints the dialog, then reports a cancel. RunWithProgress runs the work inside
 * the call. It uses a second thread only when a cancel limit needs watching.
 */
#include "platform/RecordingDesktop.h"

#include <atomic>
#include <thread>

#include "platform/CDialogEx.h"

namespace platform {

void RecordingDesktop::ShowBalloon(CDialogEx&, int controlId, const std::u16string& title,
                                   const std::u16string& text, BalloonIcon icon) {
    balloons.push_back({controlId, title, text, icon});
}

int RecordingDesktop::MessageBox(CDialogEx&, const std::u16string& text, const std::u16string& caption,
                                 UINT type, const std::u16string& detail) {
    messageBoxes.push_back({text, caption, type, detail});
    // Every box answers IDOK, whatever buttons its type asks for.
    return IDOK;
}

bool RecordingDesktop::SetClipboardText(const std::u16string& text) {
    if (clipboardBusy) return false;
    clipboard = text;
    return true;
}

std::optional<std::u16string> RecordingDesktop::OpenFileDialog(CDialogEx&, const std::u16string&) {
    ++fileDialogsShown;
    // With no queued answer, the dialog acts as cancelled; the call is still counted.
    if (fileDialogAnswers.empty()) return std::nullopt;
    auto answer = fileDialogAnswers.front();
    fileDialogAnswers.pop_front();
    return answer;
}

bool RecordingDesktop::StartCalculator() {
    ++calculatorRequests;
    return true;
}

int RecordingDesktop::RunModal(CDialogEx& dialog) {
    modalTemplates.push_back(dialog.Template().id);
    // A person closes the window at once with its close box.
    dialog.Create();
    dialog.Paint();
    return IDCANCEL;
}

void RecordingDesktop::RunWithProgress(CDialogEx&, const ProgressWork& work) {
    progressWorks.push_back({work.caption, work.subject, work.total});
    if (beforeRun) beforeRun();
    // Without a limit, the work runs on the caller's thread.
    if (!cancelAfterBytes) return work.run();
    const uint64_t limit = *cancelAfterBytes;
    // A zero limit cancels before the run starts, so the work sees the request from its first
    // byte.
    if (limit == 0) {
        work.cancel();
        return work.run();
    }
    // A person pressing cancel while the work runs, as soon as it has done enough.
    std::atomic<bool> finished{false};
    // The work runs on a second thread while this one polls done() and cancels once the limit is
    // reached. If the work finishes first, it is never cancelled. The join keeps the lambda's
    // references to locals valid until the work ends.
    std::thread worker([&] {
        work.run();
        finished.store(true);
    });
    while (!finished.load()) {
        if (work.done() >= limit) {
            work.cancel();
            break;
        }
        std::this_thread::yield();
    }
    worker.join();
}

// The clipboard, queued file answers and call counters are kept.
void RecordingDesktop::ForgetShown() {
    balloons.clear();
    progressWorks.clear();
    messageBoxes.clear();
    modalTemplates.clear();
}

}  // namespace platform
