// A desktop that shows nothing and remembers what it was asked, for tests and
// the scenario driver.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace platform {

class RecordingDesktop : public Desktop {
public:
    struct Balloon {
        int controlId;
        std::u16string title;
        std::u16string text;
        BalloonIcon icon;
    };
    struct Message {
        std::u16string text;
        std::u16string caption;
        UINT type;
        std::u16string detail;
    };
    struct Progress {
        std::u16string caption;
        std::u16string subject;
        uint64_t total;
    };

    void ShowBalloon(CDialogEx& dialog, int controlId, const std::u16string& title, const std::u16string& text,
                     BalloonIcon icon) override;
    int MessageBox(CDialogEx& owner, const std::u16string& text, const std::u16string& caption, UINT type,
                   const std::u16string& detail) override;
    bool SetClipboardText(const std::u16string& text) override;
    std::optional<std::u16string> OpenFileDialog(CDialogEx& owner, const std::u16string& filter) override;
    bool StartCalculator() override;
    int RunModal(CDialogEx& dialog) override;
    // Runs the work to its end within the call, as the scenario driver needs;
    // with cancelAfterBytes set, cancels it once it has done that much.
    void RunWithProgress(CDialogEx& owner, const ProgressWork& work) override;

    // Forgets what earlier actions showed (balloons, message boxes, modal
    // windows, works run with progress).
    void ForgetShown();

    std::vector<Balloon> balloons;
    std::vector<Message> messageBoxes;
    std::vector<int> modalTemplates;  // template numbers of the modal windows run
    std::u16string clipboard = u"(untouched)";
    bool clipboardBusy = false;
    // Queued answers of the open-file dialog: a path, or nothing for cancel.
    std::deque<std::optional<std::u16string>> fileDialogAnswers;
    int fileDialogsShown = 0;
    int calculatorRequests = 0;
    std::vector<Progress> progressWorks;
    // Set: the works that follow are cancelled once they have done this many bytes.
    std::optional<uint64_t> cancelAfterBytes;
    // Set: called before each work runs, e.g. to change the file it is to read.
    std::function<void()> beforeRun;
};

}  // namespace platform
