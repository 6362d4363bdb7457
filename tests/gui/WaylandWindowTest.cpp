// The windows on a Wayland compositor (Weston, started by with-weston.sh),
// with the title bar Qt draws there: start, expand and collapse, a size the
// compositor imposes, a balloon, the About and ASCII windows, and the title
// bar's buttons pressed with the real pointer. A maximise the compositor would hold this fixed-size window
// to ends the connection, and so this test, at once. Each press and key is
// seen to arrive (the window's states, the protocol log with-weston.sh keeps)
// before anything is judged, so that one that never arrived fails.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <qpa/qplatformwindow.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "FreshMainWindow.h"
#include "WaylandProbe.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "qt/views/Balloon.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;

namespace {

// Generous: a loaded machine is slow, a press that never arrives never does.
constexpr int kArrivalMs = 20000;

// The buttons Qt's decoration draws on the title bar, right to left (close,
// maximise, minimise), found as it drew them: the marks on the bar's plain
// background in the middle of its height, each a run of columns with ink.
std::vector<QPoint> TitleBarButtons(const QImage& screen, const QRect& frame, const QMargins& margins) {
    const int top = frame.top() + margins.top() / 4;
    const int bottom = frame.top() + margins.top() * 3 / 4;
    const int left = frame.left() + margins.left();
    const int right = frame.right() - margins.right();
    if (margins.top() <= 0 || top < 0 || bottom >= screen.height() || left < 0 || right >= screen.width()) return {};
    QHash<QRgb, int> counts;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) ++counts[screen.pixel(x, y) & 0xFFFFFF];
    const QRgb background = std::max_element(counts.cbegin(), counts.cend()).key();
    const auto ink = [&](QRgb c) {
        return qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background)) +
                   qAbs(qBlue(c) - qBlue(background)) > 96;
    };
    std::vector<QPoint> buttons;
    std::optional<QRect> mark;
    for (int x = right; x >= left - 1; --x) {
        std::optional<QRect> column;
        for (int y = top; x >= left && y <= bottom; ++y)
            if (ink(screen.pixel(x, y))) column = column ? column->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
        if (column) {
            mark = mark ? mark->united(*column) : *column;
        } else if (mark) {
            buttons.push_back(mark->center());
            mark.reset();
        }
    }
    return buttons;
}

void Xdotool(const QStringList& arguments) {
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

bool Saw(const QSignalSpy& states, Qt::WindowState state) {
    return std::any_of(states.cbegin(), states.cend(),
                       [&](const QList<QVariant>& args) { return args.at(0).value<Qt::WindowState>() & state; });
}

// The window geometry Qt sends the compositor for the window's size now: in
// the surface's units, with the frame Qt draws.
QSize SurfaceGeometry(QWindow* window) {
    const QPlatformWindow* native = window->handle();
    return native->geometry().size().grownBy(native->frameMargins());
}

// A protocol log pattern: that geometry sent, and a commit after it.
QString CommittedGeometry(QSize size) {
    return QStringLiteral("-> xdg_surface@\\d+\\.set_window_geometry\\(0, 0, %1, %2\\)(.|\\n)*-> wl_surface@\\d+\\.commit\\(\\)")
        .arg(size.width())
        .arg(size.height());
}

}  // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsExpandsAndCollapses();
    void imposedSizeIsAnsweredWithTheWindowsOwn();
    void balloonShowsAndCloses();
    void aboutAndAsciiWindowsOpenAndClose();
    void maximiseButtonLeavesTheWindowAsItIs();
    void compositorsMaximiseAndFullScreenLeaveTheWindowAsItIs();
    void minimiseButtonKeepsTheProgram();
    void closeButtonEndsTheDialog();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    // The title bar's buttons on the X screen, right to left; empty (and
    // the pictures kept) when the window or its buttons are not found.
    std::vector<QPoint> Buttons();
    // Presses and lets go the real pointer's button at `p` once the
    // compositor has told the window the pointer is over it.
    void ClickAt(const QPoint& p);
    // The window at the size the dialog holds, its geometry in a commit
    // since the log's mark, and the panel as its check box says.
    void CheckShowsTheDialog(const char* when);

    qtfront::QtDesktop m_desktop;
    ProtocolLog m_log;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void WaylandWindowTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(m_log.IsThere(), "no protocol log: run through with-weston.sh");
    platform::SetDesktop(&m_desktop);
}

void WaylandWindowTest::init() { OpenFreshMainWindow(m_desktop, m_dialog, m_window); }

void WaylandWindowTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

std::vector<QPoint> WaylandWindowTest::Buttons() {
    // The pointer off the window, so that no control shows it; the window
    // is looked for until the compositor has drawn it as it is now.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("1"), QStringLiteral("1")});
    const QMargins margins = m_window->windowHandle()->frameMargins();
    QImage screen;
    QImage window;
    const std::optional<QPoint> client = WaitOnScreen(*m_window, kArrivalMs, screen, window);
    std::vector<QPoint> buttons;
    if (client) {
        const QRect frame = QRect(*client, m_window->size()).marginsAdded(margins);
        buttons = TitleBarButtons(screen, frame, margins);
    }
    if (buttons.size() < 3) {
        screen.save(QStringLiteral("wayland-screen.png"));
        window.save(QStringLiteral("wayland-window.png"));
        return {};
    }
    return buttons;
}

void WaylandWindowTest::ClickAt(const QPoint& p) {
    // Weston takes the pointer's first motion into its window as an entry;
    // the second one brings it onto this window's surface.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    m_log.Mark();
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QTRY_VERIFY2_WITH_TIMEOUT(m_log.Has(QStringLiteral("^\\[[^]]*\\] wl_pointer@\\d+\\.(enter|motion)\\(")),
                              "the pointer never came onto the window", kArrivalMs);
    m_log.Mark();
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    QTRY_VERIFY2_WITH_TIMEOUT(m_log.Has(QStringLiteral("^\\[[^]]*\\] wl_pointer@\\d+\\.button\\(\\d+, \\d+, 272, 0\\)")),
                              "the click never came to the window", kArrivalMs);
}

void WaylandWindowTest::CheckShowsTheDialog(const char* when) {
    const platform::Rect r = m_dialog->GetWindowRect();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(r.Width(), r.Height()), kArrivalMs);
    QTRY_VERIFY2_WITH_TIMEOUT(m_log.Has(CommittedGeometry(SurfaceGeometry(m_window->windowHandle()))), when,
                              kArrivalMs);
    const auto* box = qobject_cast<QCheckBox*>(W(IDC_ENCODING_PANEL));
    QVERIFY(box);
    const bool ticked = m_dialog->IsDlgButtonChecked(IDC_ENCODING_PANEL) == platform::BST_CHECKED;
    QVERIFY2(box->isChecked() == ticked, when);
    // The panel is open where the window reaches down to its group.
    QVERIFY2((m_window->height() > W(IDC_ENCODING_GROUP)->y()) == ticked, when);
}

void WaylandWindowTest::startsExpandsAndCollapses() {
    // Each size committed before the next change, so that with-weston.sh
    // judges the hints of every one.
    const QSize collapsed = m_window->size();
    m_log.Mark();
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(m_window->height() > collapsed.height());
    CheckShowsTheDialog("expanded");
    QTest::qWait(300);  // the compositor has seen the new size: nothing ended
    m_log.Mark();
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_COMPARE(m_window->size(), collapsed);
    CheckShowsTheDialog("collapsed");
}

void WaylandWindowTest::imposedSizeIsAnsweredWithTheWindowsOwn() {
    // A compositor's configure to another size, as Qt applies it: the native
    // window takes the size. Weston imposes none on a window of one size;
    // sway does (its resize command, its tiling, and on floating the size it
    // remembered from before).
    // The log says so, as it would show the compositor's configure, for
    // with-weston.sh: a commit of that size before the window has answered
    // is the compositor's doing.
    QPlatformWindow* native = m_window->windowHandle()->handle();
    const auto impose = [&](QSize size) {
        const QSize geometry = size.grownBy(native->frameMargins());
        fprintf(stderr, "imposed size(%d, %d)\n", geometry.width(), geometry.height());
        fflush(stderr);
        native->setGeometry(QRect(native->geometry().topLeft(), size));
    };
    m_log.Mark();
    impose(QSize(400, 200));
    CheckShowsTheDialog("made smaller");
    // Tiled, the panel toggled while tiled, floated at the size from before.
    for (const char* when : {"floated after opening the panel", "floated after closing the panel"}) {
        const QSize before = native->geometry().size();
        m_log.Mark();
        impose(QSize(1200, 760));
        CheckShowsTheDialog("tiled");
        m_log.Mark();
        QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
        CheckShowsTheDialog("toggled while tiled");
        m_log.Mark();
        impose(before);
        CheckShowsTheDialog(when);
    }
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
    QSignalSpy states(m_window->windowHandle(), &QWindow::windowStateChanged);
    const std::vector<QPoint> buttons = Buttons();
    QVERIFY2(!buttons.empty(), "the window or its title bar's buttons are not on the screen");
    ClickAt(buttons[1]);
    if (QTest::currentTestFailed()) return;
    // Qt asked the compositor, and the window took the request back.
    QTRY_VERIFY_WITH_TIMEOUT(Saw(states, Qt::WindowMaximized), kArrivalMs);
    QVERIFY(m_log.Has(QStringLiteral("-> xdg_toplevel@\\d+\\.set_maximized\\(\\)(.|\\n)*"
                                     "-> xdg_toplevel@\\d+\\.unset_maximized\\(\\)")));
    QTRY_VERIFY_WITH_TIMEOUT(!(m_window->windowHandle()->windowStates() & Qt::WindowMaximized), kArrivalMs);
    QCOMPARE(m_window->size(), size);
    QVERIFY(!m_dialog->IsEnded());
    // Still drawn and answering.
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("f"));
    QTRY_COMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(IDC_DEC)), QStringLiteral("15"));
}

void WaylandWindowTest::compositorsMaximiseAndFullScreenLeaveTheWindowAsItIs() {
    const QSize size = m_window->size();
    // Weston's own keys, for the window with the keyboard: Super+Shift+M
    // maximises it, Super+Shift+F makes it full screen.
    const std::pair<const char*, Qt::WindowState> keys[] = {{"super+shift+m", Qt::WindowMaximized},
                                                            {"super+shift+f", Qt::WindowFullScreen}};
    for (const auto& [key, state] : keys) {
        QTRY_VERIFY_WITH_TIMEOUT(m_window->windowHandle()->isActive(), kArrivalMs);
        QSignalSpy states(m_window->windowHandle(), &QWindow::windowStateChanged);
        Xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
        QTRY_VERIFY2_WITH_TIMEOUT(Saw(states, state), key, kArrivalMs);
        QTRY_VERIFY_WITH_TIMEOUT(!(m_window->windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)),
                                 kArrivalMs);
        QTRY_COMPARE(m_window->size(), size);
        QVERIFY(!m_dialog->IsEnded());
    }
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("e"));
    QTRY_COMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(IDC_DEC)), QStringLiteral("14"));
}

void WaylandWindowTest::minimiseButtonKeepsTheProgram() {
    QSignalSpy states(m_window->windowHandle(), &QWindow::windowStateChanged);
    const std::vector<QPoint> buttons = Buttons();
    QVERIFY2(!buttons.empty(), "the window or its title bar's buttons are not on the screen");
    ClickAt(buttons[2]);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY_WITH_TIMEOUT(Saw(states, Qt::WindowMinimized), kArrivalMs);
    QVERIFY(m_log.Has(QStringLiteral("-> xdg_toplevel@\\d+\\.set_minimized\\(\\)")));
    QVERIFY(!m_dialog->IsEnded());
}

void WaylandWindowTest::closeButtonEndsTheDialog() {
    const std::vector<QPoint> buttons = Buttons();
    QVERIFY2(!buttons.empty(), "the window or its title bar's buttons are not on the screen");
    ClickAt(buttons[0]);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->IsEnded(), kArrivalMs);
}

QTEST_MAIN(WaylandWindowTest)
#include "WaylandWindowTest.moc"
