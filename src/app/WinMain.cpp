// The program on Windows: the window's language, the command line, the ANSI
// code page, then the dialog in the system's own controls.
#include "app/CBitwrightApp.h"
#include "app/WinCaptionTooltips.h"
#include "app/WinCodePageMenu.h"
#include "app/WinCommandLine.h"
#include "dialog/CBitwrightDlg.h"
#include "platform/CodePage.h"
#include "platform/Desktop.h"
#include "win32/ConsoleOutput.h"
#include "win32/NativeTranslation.h"
#include "win32/NativeWindow.h"
#include "win32/ShownProbe.h"
#include "win32/Win32Desktop.h"
#include "win32/SystemHeaders.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::vector<std::u16string> arguments = winapp::ProcessArguments();
    const std::optional<win32::UiLanguage> asked = winapp::LanguageArgument(arguments);
    win32::SetUiLanguage(asked.value_or(win32::SystemUiLanguage()));
    // The system's own texts (the message boxes' buttons, the window menu,
    // the file dialog) in the same language, where Windows has it.
    if (asked)
        SetThreadUILanguage(*asked == win32::UiLanguage::English ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)
                                                                 : MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    const winapp::CommandLine line = winapp::ReadCommandLine(arguments);
    if (line.outcome != winapp::CommandLine::Outcome::Run) {
        // Nothing opens: the answer goes where the person who started the
        // program reads it.
        const bool refused = line.outcome == winapp::CommandLine::Outcome::Refused;
        win32::Report(refused ? win32::StandardStream::Error : win32::StandardStream::Output, line.text,
                      u"Bitwright");
        return line.status;
    }
    // The command line for this run, else the person's choice of an earlier
    // run; the system's stays when neither says.
    std::u16string ignored;
    if (const auto codePage = line.codePage ? line.codePage : winapp::SavedAnsiCodePage(&ignored))
        platform::SetAnsiCodePage(*codePage);
    if (!ignored.empty()) win32::WriteToStream(win32::StandardStream::Error, u"bitwright: " + ignored + u"\n");

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // Hidden, for the start-up benchmark: ends once the window has painted.
    if (line.exitWhenShown) win32::ExitWhenShown();
    win32::Win32Desktop desktop;
    desktop.SetWindowOpened([](win32::NativeWindow& window) {
        if (!dynamic_cast<CBitwrightDlg*>(&window.Dialog())) return;
        winapp::AttachCodePageMenu(window);
        winapp::AttachCaptionTooltips(window);
    });
    platform::SetDesktop(&desktop);
    theApp.InitInstance();
    platform::SetDesktop(nullptr);
    return 0;
}
