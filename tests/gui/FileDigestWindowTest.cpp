// File digests in the real window: files dropped as a file manager drops
// them (URLs of local files), the progress window of a long digest, and what
// the person does while a digest runs, sent as the desktop sends it (into
// the window system's queue).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

#include "art/ProgramArt.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/views/Balloon.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/ProgressWindow.h"
#include "qt/desktop/QtDesktop.h"
#include "SparseFile.h"
#include "WatchedDesktop.h"

using qtfront::DialogWindow;
using qtfront::ProgressWindow;

class FileDigestWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void droppedFileShowsItsCrc();
    void longDigestShowsProgressAndCancels();
    void windowPaintsWhileTheDigestRuns();
    void personStopsTheDigest_data();
    void personStopsTheDigest();
    void pressWhileWaitingShowsTheProgressWindow();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Box(int id) const { return qobject_cast<qtfront::PlainTextBox*>(W(id))->Text(); }
    // Drags the file over the control and lets it go at its middle.
    void DropFile(int id, const QString& path);

    WatchedDesktop m_desktop;
    QTemporaryDir m_dir;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void FileDigestWindowTest::initTestCase() {
    art::InstallProgramArt();
    platform::SetDesktop(&m_desktop);
    QVERIFY(m_dir.isValid());
}

void FileDigestWindowTest::init() {
    g_firstPaint = 1;
    m_dialog = std::make_unique<CBitwrightDlg>();
    m_window = m_desktop.Open(*m_dialog);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The panel with the digest groups unfolds with the "编码" check box.
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_CRC_GROUP)->visibleRegion().isEmpty());
}

void FileDigestWindowTest::cleanup() {
    qtfront::QtDesktop::SetProgressDelay(std::chrono::milliseconds(500));
    m_window.reset();
    m_dialog.reset();
}

void FileDigestWindowTest::DropFile(int id, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget* target = W(id);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

void FileDigestWindowTest::droppedFileShowsItsCrc() {
    const QString path = m_dir.filePath(QStringLiteral("nine.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("123456789");
    file.close();

    DropFile(IDC_CRC_GROUP, path);
    QCOMPARE(Box(IDC_CRC), QStringLiteral("CBF43926"));
    QCOMPARE(Box(IDC_MD5), QString());
    const qtfront::Balloon* balloon = m_window->LastBalloon();
    QVERIFY(balloon && balloon->isVisible());
    QCOMPARE(balloon->Text(), QStringLiteral("计算完成！"));
    // Under the CRC box.
    const QRect box(W(IDC_CRC)->mapToGlobal(QPoint(0, 0)), W(IDC_CRC)->size());
    QVERIFY(qAbs(balloon->geometry().top() - box.bottom()) <= 2);
}

void FileDigestWindowTest::longDigestShowsProgressAndCancels() {
    // The MD5 of 16 GiB of holes takes far longer than the test waits.
    const SparseFile large = MakeSparseFile(QStringLiteral("large.iso"), qint64(16) << 30);
    QVERIFY(!large.path.isEmpty());
    const QString path = large.path;

    QString title, subject, bytes, speed;
    bool cancelled = false;
    int ticksShown = 0;
    QElapsedTimer clock;
    qint64 shownAt = -1;
    QTimer watcher;
    watcher.setInterval(50);
    connect(&watcher, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<ProgressWindow*>(w);
            if (!progress || !progress->isVisible() || cancelled) continue;
            if (shownAt < 0) shownAt = clock.elapsed();
            // Wait for figures to show and the window to be drawn, then keep
            // a picture of it.
            if (progress->BytesText().startsWith(QStringLiteral("0 B")) || ++ticksShown < 6) return;
            title = progress->windowTitle();
            subject = progress->SubjectText();
            bytes = progress->BytesText();
            speed = progress->SpeedText();
            QVERIFY(progress->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-progress-window.png")));
            QScreen* screen = QGuiApplication::primaryScreen();
            QVERIFY(screen->grabWindow(0).save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-progress-over-dialog.png")));
            QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
            cancelled = true;
        }
    });
    watcher.start();
    clock.start();
    DropFile(IDC_MD5, path);
    watcher.stop();

    QVERIFY(cancelled);
    // Not before its delay, however fast the machine.
    QVERIFY2(shownAt >= qtfront::QtDesktop::ProgressDelay().count(), qPrintable(QString::number(shownAt)));
    QCOMPARE(title, QStringLiteral("正在计算 MD5"));
    QCOMPARE(subject, QStringLiteral("large.iso"));
    QVERIFY2(bytes.endsWith(QStringLiteral(" / 16.0 GiB")), qPrintable(bytes));
    QVERIFY2(speed.endsWith(QStringLiteral("/s")), qPrintable(speed));
    // Cancelled: nothing shown, nothing said.
    QCOMPARE(Box(IDC_MD5), QString());
    QVERIFY(!m_window->LastBalloon() || !m_window->LastBalloon()->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<ProgressWindow*>(w) || !w->isVisible());
}

namespace {

ProgressWindow* ShownProgressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<ProgressWindow*>(w); progress && progress->isVisible()) return progress;
    return nullptr;
}

// A digest that is not over long after the person's action is ended from
// outside, so that a failing case fails instead of running for minutes.
struct Rescue {
    QTimer timer;
    bool needed = false;
    explicit Rescue(QObject* context) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, context, [this] {
            needed = true;
            if (ProgressWindow* progress = ShownProgressWindow())
                QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
            else
                QCoreApplication::exit(1);
        });
    }
    void Arm() { timer.start(20000); }
};

}  // namespace

// The digest runs off the window's thread from its start: the window keeps
// painting while the digest is under way and no progress window has come,
// and Escape still ends it there. The digest is held at its start, so that
// the paints counted are surely the ones during the work.
void FileDigestWindowTest::windowPaintsWhileTheDigestRuns() {
    const SparseFile large = MakeSparseFile(QStringLiteral("paint.iso"), qint64(16) << 30);
    QVERIFY(!large.path.isEmpty());
    qtfront::QtDesktop::SetProgressDelay(std::chrono::hours(1));
    m_desktop.HoldNextWork();

    struct PaintCounter : QObject {
        const WatchedDesktop* desktop = nullptr;
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && desktop->WorkHeld()) ++paints;
            return false;
        }
    } counter;
    counter.desktop = &m_desktop;
    m_window->installEventFilter(&counter);
    QWindow* main = m_window->windowHandle();
    bool escaped = false;
    bool progressSeen = false;
    QTimer step;
    step.setInterval(10);
    connect(&step, &QTimer::timeout, this, [&] {
        progressSeen = progressSeen || ShownProgressWindow();
        if (escaped || !m_desktop.WorkHeld()) return;
        if (counter.paints < 3) {
            m_window->update();
            return;
        }
        escaped = true;
        QWindowSystemInterface::handleKeyEvent(main, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent(main, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    });
    Rescue rescue(this);
    step.start();
    rescue.Arm();
    DropFile(IDC_MD5, large.path);
    step.stop();
    rescue.timer.stop();
    m_window->removeEventFilter(&counter);

    QVERIFY2(!rescue.needed, qPrintable(QStringLiteral("%1 paints while the digest ran").arg(counter.paints)));
    QVERIFY2(!m_desktop.HeldTooLong(), "the window waited for the digest");
    QVERIFY(escaped);
    QVERIFY(!progressSeen);
    QVERIFY(m_desktop.LastEnding() && m_desktop.LastEnding()->cancelled);
    QCOMPARE(Box(IDC_MD5), QString());
}

// Escape, or the desktop's close of the main window, at about 0.05 s and
// 0.3 s (before the progress window) and once the progress window has shown:
// the digest stops at once and shows nothing; after the close the main
// dialog has ended (the program exits).
void FileDigestWindowTest::personStopsTheDigest_data() {
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("atMs");  // 0: once the progress window shows
    QTest::addColumn<bool>("crc");
    for (const bool close : {false, true})
        for (const int at : {50, 300, 0})
            QTest::addRow("%s at %s", close ? "close" : "Escape", at ? qPrintable(QString::number(at)) : "progress")
                << close << at << false;
    QTest::addRow("Escape at 50, CRC-64") << false << 50 << true;
}

void FileDigestWindowTest::personStopsTheDigest() {
    QFETCH(bool, close);
    QFETCH(int, atMs);
    QFETCH(bool, crc);
    // Minutes of MD5, many seconds of CRC-64.
    const SparseFile large = MakeSparseFile(QStringLiteral("stop.iso"), qint64(64) << 30);
    QVERIFY(!large.path.isEmpty());
    // Before the progress window: one that never comes by itself.
    if (atMs) qtfront::QtDesktop::SetProgressDelay(std::chrono::hours(1));
    if (crc) QTest::mouseClick(W(IDC_CRC64), Qt::LeftButton);
    QWindow* main = m_window->windowHandle();

    QElapsedTimer clock;
    qint64 actedAt = -1;
    bool progressAtAction = false;
    Rescue rescue(this);
    const auto act = [&] {
        progressAtAction = ShownProgressWindow() != nullptr;
        actedAt = clock.elapsed();
        if (close) {
            QWindowSystemInterface::handleCloseEvent(main);
        } else {
            QWindowSystemInterface::handleKeyEvent(main, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QWindowSystemInterface::handleKeyEvent(main, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        }
        rescue.Arm();
    };
    QTimer trigger;
    if (atMs) {
        trigger.setSingleShot(true);
        trigger.setInterval(atMs);
        connect(&trigger, &QTimer::timeout, this, act);
    } else {
        trigger.setInterval(10);
        connect(&trigger, &QTimer::timeout, this, [&] {
            if (actedAt < 0 && ShownProgressWindow()) act();
        });
    }
    trigger.start();
    clock.start();
    DropFile(crc ? IDC_CRC_GROUP : IDC_MD5_GROUP, large.path);
    const qint64 returnedAt = clock.elapsed();
    trigger.stop();
    rescue.timer.stop();

    QVERIFY(actedAt >= 0);
    QCOMPARE(progressAtAction, atMs == 0);
    QVERIFY2(!rescue.needed, "the digest went on after the person's action");
    qInfo("returned %lld ms after the action", returnedAt - actedAt);
    QCOMPARE(Box(crc ? IDC_CRC : IDC_MD5), QString());
    QVERIFY(!m_window->LastBalloon() || !m_window->LastBalloon()->isVisible());
    QVERIFY(!ShownProgressWindow());
    if (close) {
        QTRY_VERIFY(m_dialog->IsEnded());
    } else {
        QCoreApplication::processEvents();
        QVERIFY(!m_dialog->IsEnded());
    }
}

// A click on the main window before the progress window shows is refused,
// and seen to be: the progress window comes at once (it would not by itself
// for an hour here); the click is not acted on, then or later.
void FileDigestWindowTest::pressWhileWaitingShowsTheProgressWindow() {
    const SparseFile large = MakeSparseFile(QStringLiteral("press.iso"), qint64(64) << 30);
    QVERIFY(!large.path.isEmpty());
    qtfront::QtDesktop::SetProgressDelay(std::chrono::hours(1));
    QWindow* main = m_window->windowHandle();
    QWidget* panel = W(IDC_ENCODING_PANEL);
    const QPointF at = panel->mapTo(m_window.get(), panel->rect().center());
    const QPointF global = m_window->mapToGlobal(at);
    const bool panelOpen = !W(IDC_CRC_GROUP)->isHidden();

    Rescue rescue(this);
    bool clicked = false;
    bool progressBeforeClick = true;
    bool cancelled = false;
    QTimer click;
    click.setSingleShot(true);
    connect(&click, &QTimer::timeout, this, [&] {
        progressBeforeClick = ShownProgressWindow() != nullptr;
        QWindowSystemInterface::handleMouseEvent(main, at, global, Qt::LeftButton, Qt::LeftButton,
                                                 QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent(main, at, global, Qt::NoButton, Qt::LeftButton,
                                                 QEvent::MouseButtonRelease);
        clicked = true;
        rescue.Arm();
    });
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        ProgressWindow* progress = ShownProgressWindow();
        if (!clicked || cancelled || !progress) return;
        cancelled = true;
        QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    });
    click.start(300);
    watch.start();
    DropFile(IDC_MD5_GROUP, large.path);
    watch.stop();
    rescue.timer.stop();

    QVERIFY(clicked);
    QVERIFY(!progressBeforeClick);
    QVERIFY2(!rescue.needed, "no progress window after the refused click");
    QVERIFY(cancelled);
    QCOMPARE(Box(IDC_MD5), QString());
    QCoreApplication::processEvents();
    QCOMPARE(!W(IDC_CRC_GROUP)->isHidden(), panelOpen);
}

QTEST_MAIN(FileDigestWindowTest)
#include "FileDigestWindowTest.moc"
