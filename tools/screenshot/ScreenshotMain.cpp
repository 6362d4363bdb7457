// Opens one of the program's windows on the display, puts it in a state
// worth showing through the same input a person gives, and saves a picture
// of it.
//
//   bitwright-screenshot [--window main|about|ascii] [--background N]
//                        [--code-page N] [--text TEXT] [--hex VALUE]
//                        [--output FILE.png]
//
// The main window opens with its encoding panel ticked, the text typed into
// the text box and the value into the hex box. --background N takes the N-th
// background picture (0 to 10) instead of a random one, so that the picture
// can be made again alike; --code-page N is the ANSI code page the panel
// shows (936 by default, which has the Chinese characters).
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "art/ProgramArt.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "platform/CodePage.h"
#include "platform/Desktop.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"
#include "qt/desktop/Translation.h"

namespace {

// Lets the window come on screen and paint; false when it never does.
bool Settle(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (window.windowHandle() && window.windowHandle()->isExposed() && clock.elapsed() > 300) return true;
    }
    return false;
}

void TypeInto(CBitwrightDlg& dlg, int id, const QString& text) {
    dlg.PersonClick(id);
    dlg.PersonKey('A', true);
    for (const char16_t c : text.toStdU16String()) dlg.PersonType(c);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves a picture of one of Bitwright's windows."));
    parser.addHelpOption();
    const QCommandLineOption window({QStringLiteral("window")}, QStringLiteral("main, about or ascii."),
                                    QStringLiteral("name"), QStringLiteral("main"));
    const QCommandLineOption background({QStringLiteral("background")},
                                        QStringLiteral("The background picture, 0 to 10."), QStringLiteral("n"));
    const QCommandLineOption text({QStringLiteral("text")}, QStringLiteral("Typed into the text box."),
                                  QStringLiteral("text"), QStringLiteral("Bitwright 位编辑器"));
    const QCommandLineOption hex({QStringLiteral("hex")}, QStringLiteral("Typed into the hex box."),
                                 QStringLiteral("value"), QStringLiteral("0x1f2e3d4c5b6a7988"));
    const QCommandLineOption output({QStringLiteral("output")}, QStringLiteral("The PNG file to write."),
                                    QStringLiteral("file"), QStringLiteral("screenshot.png"));
    const QCommandLineOption codePage({QStringLiteral("code-page")}, QStringLiteral("The ANSI code page."),
                                      QStringLiteral("n"), QStringLiteral("936"));
    const QCommandLineOption lang({QStringLiteral("lang")}, QStringLiteral("The window's language, zh or en."),
                                  QStringLiteral("zh|en"), QStringLiteral("zh"));
    parser.addOptions({window, background, codePage, text, hex, output, lang});
    parser.process(app);
    platform::SetAnsiCodePage(parser.value(codePage).toUInt());
    qtfront::InstallTranslations(qtfront::LanguageFromName(parser.value(lang)).value_or(qtfront::UiLanguage::Chinese));

    art::InstallProgramArt();
    qtfront::QtDesktop desktop;
    platform::SetDesktop(&desktop);
    std::unique_ptr<platform::CDialogEx> dialog;
    const QString which = parser.value(window);
    if (which == QLatin1String("about")) dialog = std::make_unique<CAboutDlg>();
    else if (which == QLatin1String("ascii")) dialog = std::make_unique<BitwrightAscii>();
    else if (which == QLatin1String("main")) dialog = std::make_unique<CBitwrightDlg>();
    if (!dialog) {
        std::fprintf(stderr, "bitwright-screenshot: no window named %s\n", qPrintable(which));
        return 2;
    }
    std::unique_ptr<qtfront::DialogWindow> shown = desktop.Open(*dialog);
    if (!Settle(*shown)) {
        std::fprintf(stderr, "bitwright-screenshot: the window did not come on screen\n");
        return 1;
    }
    if (auto* main = dynamic_cast<CBitwrightDlg*>(dialog.get())) {
        if (parser.isSet(background)) {
            const auto n = static_cast<std::size_t>(parser.value(background).toUInt());
            main->SetBackgroundImage(kBackgroundBitmaps[n % kBackgroundBitmaps.size()]);
        }
        main->PersonClick(IDC_ENCODING_PANEL);
        TypeInto(*main, IDC_TEXT, parser.value(text));
        TypeInto(*main, IDC_HEX, parser.value(hex));
        main->Touch();
        shown->Sync();
        Settle(*shown);
    }
    const QImage picture = shown->grab().toImage();
    const QString file = parser.value(output);
    if (!picture.save(file)) {
        std::fprintf(stderr, "bitwright-screenshot: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s: %d x %d pixels\n", qPrintable(file), picture.width(), picture.height());
    shown.reset();
    platform::SetDesktop(nullptr);
    return 0;
}
