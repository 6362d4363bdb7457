// The program: the command line, then the Qt desktop under the application
// object.
#include <QApplication>
#include <cstdio>

#include "app/CBitwrightApp.h"
#include "app/CommandLine.h"
#include "art/ProgramArt.h"
#include "platform/CodePage.h"
#include "platform/Desktop.h"
#include "qt/DisplayCheck.h"
#include "qt/QtDesktop.h"

int main(int argc, char* argv[]) {
    // Without a display the program still answers --help, --version and a
    // bad argument on the terminal; only the window needs one.
    const bool display = qtfront::DisplayAvailable(argc, argv);
    if (!display) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bitwright"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BITWRIGHT_VERSION));
    const CommandLine line = ReadCommandLine(QCoreApplication::arguments());
    if (!display) {
        std::fputs("bitwright: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n",
                   stderr);
        return 1;
    }
    if (line.codePage) platform::SetAnsiCodePage(*line.codePage);

    art::InstallProgramArt();
    qtfront::QtDesktop desktop;
    platform::SetDesktop(&desktop);
    theApp.InitInstance();
    platform::SetDesktop(nullptr);
    return 0;
}
