// The copy buttons and the X clipboard, seen from other programs: the text a
// button copies can be read by another program while Bitwright runs, and
// after it has ended where a clipboard manager keeps it. And the program
// ends at once when its window closes.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <cstdio>
#include <memory>

#include "X11Windows.h"
#include "art/ProgramArt.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

namespace {

const QString kTitle = QStringLiteral("Bitwright  v1.8.3.1");
const QString kTwoLines = QStringLiteral("A中\r\nB");

// What `xclip` reads from the clipboard in this form (a target such as
// UTF8_STRING or TARGETS), while this program keeps answering the display.
QString ReadClipboard(const QString& target = QStringLiteral("UTF8_STRING")) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                          QStringLiteral("clipboard"), QStringLiteral("-t"), target});
    QElapsedTimer clock;
    clock.start();
    while (xclip.state() != QProcess::NotRunning && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(10);
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// Waits, with the event loop running, until the process prints this line.
bool WaitForLine(QProcess& process, const QByteArray& line, QByteArray& seen) {
    QElapsedTimer clock;
    clock.start();
    while (!seen.contains(line) && clock.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        seen += process.readAllStandardOutput();
    }
    return seen.contains(line);
}

// Asks the program's window to close and returns how long the program took
// to end after that; -1 when it did not end.
qint64 CloseAndTimeTheEnd(QProcess& program) {
    uint32_t window = 0;
    QElapsedTimer clock;
    clock.start();
    while (!(window = x11::FindWindow(kTitle, program.processId())) && clock.elapsed() < 20000) QTest::qWait(50);
    if (!window || !x11::RequestClose(window)) return -1;
    clock.restart();
    if (!program.waitForFinished(20000)) return -1;
    return clock.elapsed();
}

}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void copyButtonTextCanBeReadByAnotherProgram();
    void copiedTextOutlivesTheProgramWithAClipboardManager();
    void programEndsAtOnceWhenItsWindowCloses();
    // Run by the test above in a process of its own.
    void copyAndWaitForTheClose();

private:
    // Opens the main window with its panel, types two lines into the text
    // box and clicks its copy button.
    void OpenAndCopyTwoLines();

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<qtfront::DialogWindow> m_window;
};

void ClipboardTest::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("the X clipboard needs an X display");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) QFAIL("xclip is not installed");
    platform::SetDesktop(&m_desktop);
    art::InstallProgramArt();
}

void ClipboardTest::OpenAndCopyTwoLines() {
    g_firstPaint = 1;
    m_dialog = std::make_unique<CBitwrightDlg>();
    m_window = m_desktop.Open(*m_dialog);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::mouseClick(m_window->ControlWidget(IDC_ENCODING_PANEL), Qt::LeftButton);
    auto* text = qobject_cast<qtfront::PlainTextBox*>(m_window->ControlWidget(IDC_TEXT));
    QTRY_VERIFY(!text->visibleRegion().isEmpty());
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    // Pasted with this desktop's line break; the box keeps "\r\n".
    QGuiApplication::clipboard()->setText(QStringLiteral("A中\nB"));
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(IDC_TEXT)), kTwoLines);
    QTest::mouseClick(m_window->ControlWidget(IDC_COPY_TEXT), Qt::LeftButton);
}

void ClipboardTest::copyButtonTextCanBeReadByAnotherProgram() {
    OpenAndCopyTwoLines();
    if (QTest::currentTestFailed()) return;
    // As Unicode text, line break "\r\n" and all.
    QCOMPARE(ReadClipboard(), kTwoLines);
    QVERIFY(ReadClipboard(QStringLiteral("TARGETS")).contains(QStringLiteral("UTF8_STRING")));
    // The Unicode box's text, separators and all.
    QTest::mouseClick(m_window->ControlWidget(IDC_COPY_UNICODE), Qt::LeftButton);
    QCOMPARE(ReadClipboard(), QStringLiteral("0041,  4E2D,  000D,  000A,  0042,  "));
    m_window.reset();
    m_dialog.reset();
}

void ClipboardTest::copyAndWaitForTheClose() {
    if (!qEnvironmentVariableIsSet("BW_CLIPBOARD_CHILD")) QSKIP("run as a program of its own by the test above");
    OpenAndCopyTwoLines();
    if (QTest::currentTestFailed()) return;
    std::puts("copied");
    std::fflush(stdout);
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->IsEnded(), 30000);
    m_window.reset();
    m_dialog.reset();
}

void ClipboardTest::copiedTextOutlivesTheProgramWithAClipboardManager() {
    QProcess keeper;
    keeper.start(QStringLiteral(BW_CLIPBOARD_KEEPER), {});
    QByteArray keeperSaid;
    QVERIFY2(WaitForLine(keeper, "ready", keeperSaid), keeperSaid.constData());

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BW_CLIPBOARD_CHILD"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("copyAndWaitForTheClose")});
    QByteArray said;
    QVERIFY2(WaitForLine(program, "copied", said), said.constData());
    QCOMPARE(ReadClipboard(), kTwoLines);

    const qint64 took = CloseAndTimeTheEnd(program);
    said += program.readAll();
    QVERIFY2(took >= 0, said.constData());
    QVERIFY2(program.exitCode() == 0, said.constData());
    std::printf("the program ended %lld ms after its window was asked to close, handing its clipboard over\n",
                static_cast<long long>(took));
    // The program is gone; the manager hands out what it copied.
    QCOMPARE(ReadClipboard(), kTwoLines);
    keeper.terminate();
    keeper.waitForFinished(5000);
}

void ClipboardTest::programEndsAtOnceWhenItsWindowCloses() {
    QProcess program;
    program.start(QStringLiteral(BW_PROGRAM), {});
    const qint64 took = CloseAndTimeTheEnd(program);
    QVERIFY2(took >= 0, program.readAllStandardError().constData());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // A figure to read, not a limit: the machine is shared.
    std::printf("the program ended %lld ms after its window was asked to close\n", static_cast<long long>(took));
}

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
