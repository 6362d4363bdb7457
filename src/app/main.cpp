// The program: the window's language, the command line, the ANSI code page,
// then the Qt desktop under the application object.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/AnsiCodePageMenu.h"
#include "app/CBitwrightApp.h"
#include "app/CommandLine.h"
#include "art/ProgramArt.h"
#include "dialog/CBitwrightDlg.h"
#include "platform/CodePage.h"
#include "platform/Desktop.h"
#include "qt/desktop/CodePageChoice.h"
#include "qt/window/DialogWindow.h"
#include "qt/window/DisplayCheck.h"
#include "qt/desktop/QtDesktop.h"
#include "qt/window/ShownProbe.h"
#include "qt/desktop/Translation.h"

int main(int argc, char* argv[]) {
    // Without a display, or with one that cannot be opened, the program
    // still answers --help, --version and a bad argument on the terminal;
    // only the window needs one.
    QString unreachable;
    const bool display = qtfront::DisplayAvailable(argc, argv, &unreachable);
    if (!display) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A platform named on the command line would win over the variable.
        static char offscreen[] = "offscreen";
        for (int i = 1; i + 1 < argc; ++i)
            if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
                argv[i + 1] = offscreen;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bitwright"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BITWRIGHT_VERSION));
    const QStringList arguments = QCoreApplication::arguments();
    qtfront::InstallTranslations(
        LanguageArgument(arguments).value_or(qtfront::LanguageForUiLanguages(QLocale::system().uiLanguages())));
    const CommandLine line = ReadCommandLine(arguments);
    if (!display) {
        const QString message =
            unreachable.isEmpty()
                ? qtfront::UiText(QStringLiteral("没有可以显示窗口的显示器（DISPLAY 和 WAYLAND_DISPLAY 都没有设置）"))
                : qtfront::UiText(QStringLiteral("没有可以显示窗口的显示器（连不上 %1）")).arg(unreachable);
        std::fprintf(stderr, "bitwright: %s\n", qPrintable(message));
        return 1;
    }
    // The command line for this run, else the person's choice of an earlier
    // run; the locale's stays when neither says.
    if (const auto codePage = line.codePage ? line.codePage : qtfront::SavedAnsiCodePage())
        platform::SetAnsiCodePage(*codePage);

    if (line.exitWhenShown) new qtfront::ShownProbe(&app);
    art::InstallProgramArt();
    qtfront::QtDesktop desktop;
    desktop.SetWindowOpened([](qtfront::DialogWindow& window) {
        if (dynamic_cast<CBitwrightDlg*>(&window.Dialog())) new AnsiCodePageMenu(window);
    });
    platform::SetDesktop(&desktop);
    theApp.InitInstance();
    platform::SetDesktop(nullptr);
    return 0;
}
