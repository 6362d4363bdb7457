// The windows on the desktops' own compositors (mutter, KWin, sway, each
// started by with-compositor.sh nested in a virtual X server): start, expand
// and collapse, a balloon, the About box and the ASCII chart opened by their
// buttons, a size the compositor imposes, and the compositor's own close.
// The program is driven in-process, as the person's clicks and keys reach
// it; what is judged is what the compositor shows and holds: the windows'
// pictures on the X screen, sway's tree, and what the compositor asked of
// the client in its protocol log.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtMath>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "FreshMainWindow.h"
#include "NestedCompositor.h"
#include "WaylandProbe.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/desktop/QtDesktop.h"
#include "qt/views/Balloon.h"
#include "qt/window/DialogWindow.h"

using qtfront::DialogWindow;

namespace {

// Generous: a loaded machine is slow, and what never comes never does.
constexpr int kArrivalMs = 20000;

// A toplevel's objects in the protocol log.
struct Toplevel {
    QString surface;   // "xdg_surface@N"
    QString toplevel;  // "xdg_toplevel@N"
    bool IsKnown() const { return !toplevel.isEmpty(); }
};

QSize SizeOf(const QRegularExpressionMatch& m, int first) {
    return m.hasMatch() ? QSize(m.captured(first).toInt(), m.captured(first + 1).toInt()) : QSize();
}

QString Text(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The size the dialog gives its window.
QSize OwnSize(const DialogWindow& window) {
    const platform::Rect r = window.Dialog().GetWindowRect();
    return {r.Width(), r.Height()};
}

// Qt's logical pixels in the compositor's (and the screen's) pixels: scaled
// by Qt's own factor (QT_SCALE_FACTOR) where the compositor's output has
// none.
qreal Scale(const QWidget& window) { return window.windowHandle()->devicePixelRatio(); }
QSize Scaled(QSize s, qreal scale) { return {qRound(s.width() * scale), qRound(s.height() * scale)}; }

// Whether a window's picture, where the window is larger than its background
// picture, starts the background picture over: the seam a tiled picture
// leaves. The first column and row are background alone.
bool RepeatsItsPicture(const QImage& shown, QSize picture) {
    bool columns = shown.width() > picture.width();
    for (int y = 0; columns && y < shown.height(); ++y)
        columns = shown.pixel(0, y) == shown.pixel(picture.width(), y);
    bool rows = shown.height() > picture.height();
    for (int x = 0; rows && x < shown.width(); ++x) rows = shown.pixel(x, 0) == shown.pixel(x, picture.height());
    return columns || rows;
}

}  // namespace

class CompositorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsExpandsAndCollapsesAtItsOwnSize();
    void balloonStandsByItsBox();
    void aboutBoxOpensOverItsOwner();
    void asciiChartOpensWhole();
    void imposedSizeGivesWayToTheWindowsOwn_data();
    void imposedSizeGivesWayToTheWindowsOwn();
    void compositorsCloseEndsTheDialog();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    // The first toplevel the client made since the log's mark.
    Toplevel NewToplevel() const;
    // Where the window's picture is on the X screen once the compositor has
    // drawn it as it is now; the screen is kept as NAME.png in the build
    // folder, to be looked at.
    std::optional<QRect> OnScreen(QWidget* window, const QString& name, QImage* shown = nullptr);
    // The compositor shows the whole window at its own size, as it tells
    // (sway's tree, a KWin script) or, for mutter, as it last asked since
    // the log's mark; the client says so in its geometry.
    void ShownAtItsOwnSize(DialogWindow* window, const Toplevel& objects, bool tiled = false);
    // Presses a button of the main window that runs a dialog modally, and
    // runs `inside` with that dialog's window while it runs; the dialog is
    // closed afterwards, also when `inside` failed, so that the press
    // returns.
    void WhileModal(int button, const std::function<void(DialogWindow&)>& inside);

    NestedCompositor m_compositor;
    qtfront::QtDesktop m_desktop;
    ProtocolLog m_log;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
    Toplevel m_main;
};

void CompositorWindowTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(m_log.IsThere(), "no protocol log: run through with-compositor.sh");
    QVERIFY2(m_compositor.Which() != NestedCompositor::Unknown, "no compositor named: run through with-compositor.sh");
    platform::SetDesktop(&m_desktop);
}

void CompositorWindowTest::init() {
    m_log.Mark();
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    m_main = NewToplevel();
    QVERIFY2(m_main.IsKnown(), "the main window's toplevel is not in the protocol log");
}

void CompositorWindowTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

Toplevel CompositorWindowTest::NewToplevel() const {
    const QRegularExpressionMatch m =
        m_log.First(QStringLiteral("-> (xdg_surface@\\d+)\\.get_toplevel\\(new id (xdg_toplevel@\\d+)\\)"));
    return m.hasMatch() ? Toplevel{m.captured(1), m.captured(2)} : Toplevel{};
}

std::optional<QRect> CompositorWindowTest::OnScreen(QWidget* window, const QString& name, QImage* shown) {
    QImage screen;
    QImage picture;
    const std::optional<QPoint> at = WaitOnScreen(*window, kArrivalMs, screen, picture);
    screen.save(QStringLiteral("%1/compositor-%2-%3.png").arg(QStringLiteral(BW_SCREENSHOT_DIR), m_compositor.Name(), name));
    if (!at) return std::nullopt;
    const QRect where(*at, Scaled(window->size(), Scale(*window)));
    if (shown) *shown = screen.copy(where);
    return where;
}

void CompositorWindowTest::ShownAtItsOwnSize(DialogWindow* window, const Toplevel& objects, bool tiled) {
    const QSize own = OwnSize(*window);
    // With the frame Qt draws itself around the client area, if it does.
    const QMargins margins = window->windowHandle()->frameMargins();
    const QSize frame = Scaled(own.grownBy(margins), Scale(*window));
    const QString title = window->windowTitle();
    if (m_compositor.Which() == NestedCompositor::Mutter) {
        // mutter tells nothing from outside: what it last asked of the
        // window since the log's mark is its own size, or none (the
        // client's choice).
        const QString configure = QStringLiteral("^\\[[^]]*\\]\\s+%1\\.configure\\((\\d+), (\\d+),")
                                      .arg(QRegularExpression::escape(objects.toplevel));
        const QSize asked = SizeOf(m_log.Last(configure), 1);
        if (!asked.isEmpty()) QCOMPARE(Text(asked), Text(frame));
    } else {
        // The compositor holds the window's surface at its own size, shown
        // whole: in an area as large, or larger (sway centres a smaller
        // window in its tile).
        std::optional<NestedCompositor::Held> held;
        const auto whole = [&] {
            held = m_compositor.Holding(title);
            return held && held->surface.value_or(frame) == frame && held->area.width() >= frame.width() &&
                   held->area.height() >= frame.height();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(whole(),
                                  qPrintable(held ? QStringLiteral("held at %1 in %2, not %3")
                                                        .arg(Text(held->surface.value_or(QSize())),
                                                             Text(held->area), Text(frame))
                                                  : QStringLiteral("the compositor does not hold the window")),
                                  kArrivalMs);
        // A window of one size floats, unless tiled on purpose.
        if (!tiled) QVERIFY2(held->floating, "the fixed-size window is tiled");
    }
    // What the client told the compositor its window's geometry is.
    const QString geometry = QStringLiteral("-> %1\\.set_window_geometry\\(-?\\d+, -?\\d+, (\\d+), (\\d+)\\)")
                                 .arg(QRegularExpression::escape(objects.surface));
    QTRY_COMPARE_WITH_TIMEOUT(Text(SizeOf(m_log.Last(geometry), 1)), Text(frame), kArrivalMs);
    QCOMPARE(window->size(), own);
}

void CompositorWindowTest::WhileModal(int button, const std::function<void(DialogWindow&)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        DialogWindow* modal = nullptr;
        // Whatever `inside` did, the dialog ends, and with it the loop.
        const auto end = qScopeGuard([&] {
            if (modal && !modal->Dialog().IsEnded()) modal->close();
        });
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DialogWindow*>(w); d && d != m_window.get() && d->isVisible()) modal = d;
        QVERIFY2(modal, "no dialog opened");
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        inside(*modal);
        ran = true;
    });
    QTest::mouseClick(W(button), Qt::LeftButton);
    QVERIFY2(ran, "the dialog did not run its checks");
}

void CompositorWindowTest::startsExpandsAndCollapsesAtItsOwnSize() {
    const QSize collapsed = m_window->size();
    ShownAtItsOwnSize(m_window.get(), m_main);
    QVERIFY(OnScreen(m_window.get(), QStringLiteral("collapsed")));

    m_log.Mark();
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(m_window->height() > collapsed.height());
    const platform::Rect full = m_dialog->GetWindowRect();
    QTRY_COMPARE(m_window->size(), QSize(full.Width(), full.Height()));
    ShownAtItsOwnSize(m_window.get(), m_main);
    QVERIFY(OnScreen(m_window.get(), QStringLiteral("expanded")));

    m_log.Mark();
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_COMPARE(m_window->size(), collapsed);
    ShownAtItsOwnSize(m_window.get(), m_main);
    QVERIFY(OnScreen(m_window.get(), QStringLiteral("collapsed-again")));
    QVERIFY(!m_dialog->IsEnded());
}

void CompositorWindowTest::balloonStandsByItsBox() {
    const std::optional<QRect> window = OnScreen(m_window.get(), QStringLiteral("before-balloon"));
    QVERIFY(window);
    m_log.Mark();
    // One more than the register holds: refused, with a balloon.
    QTest::mouseClick(W(IDC_DEC), Qt::LeftButton);
    QTest::keyClick(W(IDC_DEC), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W(IDC_DEC), QStringLiteral("18446744073709551616"));
    const qtfront::Balloon* balloon = m_window->LastBalloon();
    QVERIFY(balloon);
    QTRY_VERIFY(balloon->isVisible());
    // A tooltip is a popup of its window's: placed by the compositor
    // relative to it, where the window put it.
    QTRY_VERIFY_WITH_TIMEOUT(m_log.Has(QStringLiteral("-> xdg_surface@\\d+\\.get_popup\\(")), kArrivalMs);
    const std::optional<QRect> shown = OnScreen(const_cast<qtfront::Balloon*>(balloon), QStringLiteral("balloon"));
    QVERIFY2(shown, "the balloon is not on the screen");
    const QPoint want = (balloon->geometry().topLeft() - m_window->geometry().topLeft()) * Scale(*m_window);
    const QPoint got = shown->topLeft() - window->topLeft();
    QVERIFY2((want - got).manhattanLength() <= 2 * qCeil(Scale(*m_window)),
             qPrintable(QStringLiteral("balloon at %1,%2 from the window, not %3,%4")
                            .arg(got.x()).arg(got.y()).arg(want.x()).arg(want.y())));
    QTest::keyClick(W(IDC_DEC), Qt::Key_End);
    QTRY_VERIFY(!balloon->isVisible());
}

void CompositorWindowTest::aboutBoxOpensOverItsOwner() {
    const std::optional<QRect> owner = OnScreen(m_window.get(), QStringLiteral("before-about"));
    QVERIFY(owner);
    m_log.Mark();
    WhileModal(IDC_HELP_BUTTON, [&](DialogWindow& about) {
        const Toplevel objects = NewToplevel();
        QVERIFY(objects.IsKnown());
        // Owned: the compositor is told whose dialog it is.
        QVERIFY2(m_log.Has(QStringLiteral("-> %1\\.set_parent\\(%2\\)")
                               .arg(QRegularExpression::escape(objects.toplevel),
                                    QRegularExpression::escape(m_main.toplevel))),
                 "the About box is not a child of the main window");
        ShownAtItsOwnSize(&about, objects);
        const std::optional<QRect> shown = OnScreen(&about, QStringLiteral("about"));
        QVERIFY2(shown, "the About box is not on the screen");
        const QPoint off = shown->center() - owner->center();
        QVERIFY2(off.manhattanLength() <= 40 * Scale(*m_window),
                 qPrintable(QStringLiteral("the About box at %1,%2 is %3,%4 off its owner's middle (owner at %5,%6)")
                                .arg(shown->x()).arg(shown->y()).arg(off.x()).arg(off.y())
                                .arg(owner->x()).arg(owner->y())));
        auto* ok = qobject_cast<QPushButton*>(about.ControlWidget(platform::IDOK));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(about.Dialog().IsEnded());
    });
    QVERIFY(!m_dialog->IsEnded());
}

void CompositorWindowTest::asciiChartOpensWhole() {
    m_log.Mark();
    WhileModal(IDC_ASCII, [&](DialogWindow& chart) {
        QVERIFY(chart.findChild<QLabel*>());
        const Toplevel objects = NewToplevel();
        QVERIFY(objects.IsKnown());
        ShownAtItsOwnSize(&chart, objects);
        QVERIFY2(OnScreen(&chart, QStringLiteral("ascii")), "the chart is not on the screen whole");
        chart.close();
        QTRY_VERIFY(chart.Dialog().IsEnded());
    });
}

void CompositorWindowTest::imposedSizeGivesWayToTheWindowsOwn_data() {
    QTest::addColumn<bool>("tile");
    QTest::newRow("resized") << false;
    QTest::newRow("tiled") << true;
}

void CompositorWindowTest::imposedSizeGivesWayToTheWindowsOwn() {
    QFETCH(bool, tile);
    if (tile && m_compositor.Which() != NestedCompositor::Sway) QSKIP("only sway tiles windows");
    if (!tile && m_compositor.Which() == NestedCompositor::Mutter)
        QSKIP("mutter has no means to impose a size from outside (no IPC, no scripting)");
    QVERIFY(OnScreen(m_window.get(), QStringLiteral("before-%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
    m_log.Mark();
    const bool asked = tile ? m_compositor.Tile(m_window->windowTitle())
                            : m_compositor.ImposeSize(m_window->windowTitle(), QSize(400, 200));
    QVERIFY2(asked, "the compositor took no request");
    // The compositor has had its say: it configured the window anew.
    QTRY_VERIFY_WITH_TIMEOUT(m_log.Has(QStringLiteral("^\\[[^]]*\\]\\s+%1\\.configure\\((?!0, 0,)")
                                           .arg(QRegularExpression::escape(m_main.toplevel))),
                             kArrivalMs);
    // sway 1.7 resizes a floating window's frame only when the geometry the
    // client commits differs from the one it committed last; the answer is
    // the same size as before the command, so sway keeps its frame, drawn
    // over the window, at the size it imposed, while the window itself
    // commits its own size.
    const bool swayFrame = !tile && m_compositor.Which() == NestedCompositor::Sway;
    // However large the window is held, its background shows no seam.
    QImage shown;
    if (swayFrame) QEXPECT_FAIL("resized", "sway draws its frame over the window", Continue);
    QVERIFY(OnScreen(m_window.get(), QString::fromLatin1(QTest::currentDataTag()), &shown));
    QVERIFY2(!RepeatsItsPicture(shown, m_window->Background().size()),
             "the background picture starts over where the window is larger than it");
    if (swayFrame) QEXPECT_FAIL("resized", "sway keeps its frame at the size it imposed", Continue);
    ShownAtItsOwnSize(m_window.get(), m_main, tile);
}

void CompositorWindowTest::compositorsCloseEndsTheDialog() {
    m_log.Mark();
    QVERIFY2(m_compositor.Close(m_window->windowTitle()), "the compositor took no close request");
    QTRY_VERIFY_WITH_TIMEOUT(m_log.Has(QStringLiteral("^\\[[^]]*\\]\\s+%1\\.close\\(\\)")
                                           .arg(QRegularExpression::escape(m_main.toplevel))),
                             kArrivalMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->IsEnded(), kArrivalMs);
}

QTEST_MAIN(CompositorWindowTest)
#include "CompositorWindowTest.moc"
