// The desktop services of the platform layer on a real Qt desktop.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Desktop.h"

class QWidget;

namespace qtfront {

class DialogWindow;

class QtDesktop : public platform::Desktop {
public:
    QtDesktop();
    ~QtDesktop() override;

    void ShowBalloon(platform::CDialogEx& dialog, int controlId, const std::u16string& title,
                     const std::u16string& text, platform::BalloonIcon icon) override;
    int MessageBox(platform::CDialogEx& owner, const std::u16string& text, const std::u16string& caption,
                   platform::UINT type, const std::u16string& detail) override;
    bool SetClipboardText(const std::u16string& text) override;
    std::optional<std::u16string> OpenFileDialog(platform::CDialogEx& owner, const std::u16string& filter) override;
    bool StartCalculator() override;
    int RunModal(platform::CDialogEx& dialog) override;
    // The work runs on a thread of its own from the start; the windows keep
    // painting, and the progress window appears when it has run for
    // ProgressDelay(), or at once when the person presses anything but
    // Escape. Escape, the progress window's cancel and closing the owner's
    // window cancel the work. When the application quits meanwhile, the work
    // is cancelled and this returns as soon as it has stopped.
    void RunWithProgress(platform::CDialogEx& owner, const platform::ProgressWork& work) override;
    static std::chrono::milliseconds ProgressDelay() { return s_progressDelay; }
    // Tests: a delay long enough keeps the progress window from coming by
    // itself.
    static void SetProgressDelay(std::chrono::milliseconds delay) { s_progressDelay = delay; }

    // Opens a window for the dialog (the dialog is created and initialised)
    // and returns at once; RunModal opens it modal and waits.
    std::unique_ptr<DialogWindow> Open(platform::CDialogEx& dialog, bool modal = false);

    // The window that shows this dialog; null when none does.
    static DialogWindow* WindowOf(const platform::CDialogEx& dialog);

    // Called with every window Open makes, before it is shown: where the
    // program adds what is its own to a window.
    void SetWindowOpened(std::function<void(DialogWindow&)> opened) { m_opened = std::move(opened); }

    // The calculators tried, first found on the search path wins.
    static const std::vector<QString>& Calculators();

private:
    static inline std::chrono::milliseconds s_progressDelay{500};
    std::vector<DialogWindow*> m_modal;  // windows run modally, innermost last
    std::function<void(DialogWindow&)> m_opened;
};

// The platform's open-file filter ("name|patterns|...||") in Qt's form
// ("name (patterns);;..."); "*.*" means every file.
QString FileDialogFilter(const std::u16string& filter);

}  // namespace qtfront
