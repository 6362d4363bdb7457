// The desktop services a dialog asks for. The program talks only to this
// interface: the Qt front end implements it on the real desktop, and tests use
// the recording implementation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ProgressWork.h"
#include "platform/WinTypes.h"

namespace platform {

class CDialogEx;

class Desktop {
public:
    virtual ~Desktop() = default;

    // A non-blocking balloon at an edit box of `dialog`.
    virtual void ShowBalloon(CDialogEx& dialog, int controlId, const std::u16string& title,
                             const std::u16string& text, BalloonIcon icon) = 0;
    // A modal message box; returns the button chosen (IDOK, ...). `detail`,
    // when not empty, says more under the main text.
    virtual int MessageBox(CDialogEx& owner, const std::u16string& text, const std::u16string& caption,
                           UINT type, const std::u16string& detail) = 0;
    // Puts Unicode text on the clipboard; false when the clipboard cannot be opened.
    virtual bool SetClipboardText(const std::u16string& text) = 0;
    // The open-file dialog; the chosen path, or nothing when cancelled.
    virtual std::optional<std::u16string> OpenFileDialog(CDialogEx& owner, const std::u16string& filter) = 0;
    // Starts the desktop's calculator; false when none could be started.
    virtual bool StartCalculator() = 0;
    // Runs a dialog modally: creates it, runs its initialisation and first
    // paint, and returns when it ends. Returns the end code.
    virtual int RunModal(CDialogEx& dialog) = 0;
    // Runs the work to its end, or until the person cancels it, while the
    // owner takes no input. Work that lasts is shown in a progress window.
    virtual void RunWithProgress(CDialogEx& owner, const ProgressWork& work) = 0;
    // Runs a step that may wait on the system for long (opening a file on a
    // server that does not answer). A desktop may run it as work with
    // progress, its Cancel calling work.cancel; here it simply runs.
    virtual void RunWaiting(CDialogEx& owner, const ProgressWork& work) {
        (void)owner;
        work.run();
    }
};

// The desktop that every dialog uses. Set once by the program (or a test)
// before any dialog is created.
Desktop& GetDesktop();
void SetDesktop(Desktop* desktop);

}  // namespace platform
