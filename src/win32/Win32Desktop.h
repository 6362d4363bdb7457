// The desktop services on Windows, with the system's own dialogs, clipboard
// and shell, for dialogs shown by NativeWindow.
#pragma once

#include <functional>
#include <vector>

#include "platform/Desktop.h"

namespace win32 {

class NativeWindow;

class Win32Desktop : public platform::Desktop {
public:
    void ShowBalloon(platform::CDialogEx& dialog, int controlId, const std::u16string& title,
                     const std::u16string& text, platform::BalloonIcon icon) override;
    int MessageBox(platform::CDialogEx& owner, const std::u16string& text, const std::u16string& caption,
                   platform::UINT type, const std::u16string& detail) override;
    bool SetClipboardText(const std::u16string& text) override;
    std::optional<std::u16string> OpenFileDialog(platform::CDialogEx& owner, const std::u16string& filter) override;
    bool StartCalculator() override;
    // Shows the dialog's window over the one run before it, which takes no
    // input meanwhile, and pumps messages until the dialog ends.
    int RunModal(platform::CDialogEx& dialog) override;
    void RunWithProgress(platform::CDialogEx& owner, const platform::ProgressWork& work) override;
    // The step as work with progress: its window shows once it lasts, its
    // Cancel stops the system's wait.
    void RunWaiting(platform::CDialogEx& owner, const platform::ProgressWork& work) override;
    // Called with every window RunModal opens, before it shows: where the
    // program adds to a window.
    void SetWindowOpened(std::function<void(NativeWindow&)> opened) { m_windowOpened = std::move(opened); }

private:
    std::function<void(NativeWindow&)> m_windowOpened;
    std::vector<NativeWindow*> m_modal;  // the windows RunModal runs, innermost last
};

}  // namespace win32
