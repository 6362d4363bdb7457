// The windows on a Wayland compositor (Weston, started by with-weston.sh),
// with the title bar Qt draws there: start, expand and collapse, a balloon,
// the About and ASCII windows, and the title bar's buttons pressed with the
// real pointer. A maximise the compositor would hold this fixed-size window
// to ends the connection, and so this test, at once.
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "qt/views/Balloon.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;

namespace {

// The whole virtual X screen Weston draws into.
QImage ScreenPicture() {
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(20000)) return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Where the window's client area is on the X screen: Wayland does not tell
// a client where it is, so the window's own picture is looked for. Its
// background repeats, so a place counts only where whole rows across the
// window match.
std::optional<QPoint> FindOnScreen(const QImage& screen, const QImage& window) {
    auto rowMatches = [&](int x, int y, int row) {
        const auto* want = reinterpret_cast<const QRgb*>(window.constScanLine(row));
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y + row));
        for (int i = 0; i < window.width(); ++i)
            if ((line[x + i] & 0xFFFFFF) != (want[i] & 0xFFFFFF)) return false;
        return true;
    };
    const int rows[] = {window.height() / 3, window.height() / 5, window.height() / 2, window.height() * 4 / 5};
    for (int y = 0; y + window.height() <= screen.height(); ++y)
        for (int x = 0; x + window.width() <= screen.width(); ++x)
            if (std::all_of(std::begin(rows), std::end(rows), [&](int row) { return rowMatches(x, y, row); }))
                return QPoint(x, y);
    return std::nullopt;
}

void Xdotool(const QStringList& arguments) {
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

}  // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsExpandsAndCollapses();
    void balloonShowsAndCloses();
    void aboutAndAsciiWindowsOpenAndClose();
    void maximiseButtonLeavesTheWindowAsItIs();
    void compositorsMaximiseAndFullScreenLeaveTheWindowAsItIs();
    void minimiseButtonKeepsTheProgram();
    void closeButtonEndsTheDialog();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    // A point of the title bar on the X screen: `fromRight` pixels left of
    // the frame's right edge, in the middle of the bar.
    QPoint TitleBarPoint(int fromRight);
    void ClickAt(const QPoint& p);

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void WaylandWindowTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    platform::SetDesktop(&m_desktop);
}

void WaylandWindowTest::init() { OpenFreshMainWindow(m_desktop, m_dialog, m_window); }

void WaylandWindowTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

QPoint WaylandWindowTest::TitleBarPoint(int fromRight) {
    // Drawn and on the screen by now; the pointer off the window, so that no
    // control shows it.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("1"), QStringLiteral("1")});
    QTest::qWait(500);
    const QImage screen = ScreenPicture();
    const QImage window = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::optional<QPoint> client = FindOnScreen(screen, window);
    if (!client) {
        screen.save(QStringLiteral("wayland-screen.png"));
        window.save(QStringLiteral("wayland-window.png"));
        return {};
    }
    const QMargins frame = m_window->windowHandle()->frameMargins();
    return {client->x() + m_window->width() + frame.right() - fromRight, client->y() - frame.top() / 2};
}

void WaylandWindowTest::ClickAt(const QPoint& p) {
    // Weston takes the pointer's first motion into its window as an entry.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    QTest::qWait(100);
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(200);
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

void WaylandWindowTest::startsExpandsAndCollapses() {
    const QSize collapsed = m_window->size();
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(m_window->height() > collapsed.height());
    const platform::Rect full = m_dialog->GetWindowRect();
    QCOMPARE(m_window->size(), QSize(full.Width(), full.Height()));
    QTest::qWait(300);  // the compositor has seen the new size: nothing ended
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_COMPARE(m_window->size(), collapsed);
}

void WaylandWindowTest::balloonShowsAndCloses() {
    QTest::mouseClick(W(IDC_DEC), Qt::LeftButton);
    QTest::keyClick(W(IDC_DEC), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W(IDC_DEC), QStringLiteral("18446744073709551616"));
    const qtfront::Balloon* balloon = m_window->LastBalloon();
    QVERIFY(balloon);
    QTRY_VERIFY(balloon->isVisible());
    QTest::qWait(200);
    QTest::keyClick(W(IDC_DEC), Qt::Key_End);
    QTRY_VERIFY(!balloon->isVisible());
}

void WaylandWindowTest::aboutAndAsciiWindowsOpenAndClose() {
    CAboutDlg about;
    std::unique_ptr<DialogWindow> aboutWindow = m_desktop.Open(about);
    QVERIFY(QTest::qWaitForWindowExposed(aboutWindow.get()));
    auto* ok = qobject_cast<QPushButton*>(aboutWindow->ControlWidget(platform::IDOK));
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(about.IsEnded());

    BitwrightAscii chart;
    std::unique_ptr<DialogWindow> chartWindow = m_desktop.Open(chart);
    QVERIFY(QTest::qWaitForWindowExposed(chartWindow.get()));
    QVERIFY(chartWindow->findChild<QLabel*>());
    QTest::qWait(300);
    chartWindow->close();
    QTRY_VERIFY(chart.IsEnded());
}

void WaylandWindowTest::maximiseButtonLeavesTheWindowAsItIs() {
    const QSize size = m_window->size();
    // The buttons Qt draws at the right of the title bar: close, maximise,
    // minimise, each 23 pixels further left.
    const QPoint maximise = TitleBarPoint(39);
    QVERIFY2(!maximise.isNull(), "the window is not on the screen");
    ClickAt(maximise);
    QTest::qWait(1000);
    QVERIFY(!(m_window->windowHandle()->windowStates() & Qt::WindowMaximized));
    QCOMPARE(m_window->size(), size);
    QVERIFY(!m_dialog->IsEnded());
    // Still drawn and answering.
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("f"));
    QTRY_COMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(IDC_DEC)), QStringLiteral("15"));
}

void WaylandWindowTest::compositorsMaximiseAndFullScreenLeaveTheWindowAsItIs() {
    const QSize size = m_window->size();
    // Weston's own keys: Super+Shift+M maximises the active window,
    // Super+Shift+F makes it full screen.
    for (const char* key : {"super+shift+m", "super+shift+f"}) {
        const QPoint title = TitleBarPoint(120);
        QVERIFY2(!title.isNull(), "the window is not on the screen");
        ClickAt(title);  // makes it the active window
        QTest::qWait(300);
        Xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
        QTest::qWait(1000);
        QTRY_COMPARE(m_window->size(), size);
        QVERIFY(!(m_window->windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
        QVERIFY(!m_dialog->IsEnded());
    }
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("e"));
    QTRY_COMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(IDC_DEC)), QStringLiteral("14"));
}

void WaylandWindowTest::minimiseButtonKeepsTheProgram() {
    const QPoint minimise = TitleBarPoint(62);
    QVERIFY2(!minimise.isNull(), "the window is not on the screen");
    ClickAt(minimise);
    QTest::qWait(500);
    QVERIFY(!m_dialog->IsEnded());
}

void WaylandWindowTest::closeButtonEndsTheDialog() {
    // Once more should a click go astray while the screen settles.
    for (int tries = 0; tries < 3 && !m_dialog->IsEnded(); ++tries) {
        const QPoint close = TitleBarPoint(16);
        QVERIFY2(!close.isNull(), "the window is not on the screen");
        ClickAt(close);
        QTest::qWait(500);
    }
    QTRY_VERIFY(m_dialog->IsEnded());
}

QTEST_MAIN(WaylandWindowTest)
#include "WaylandWindowTest.moc"
