// Quitting the application (the session ends) while a long digest runs: the
// digest is cancelled, the handler returns at once and shows nothing. Once
// the application has quit, no event loop of this process runs again, so
// ctest runs each case in a process of its own (by its function's name).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>

#include "FreshMainWindow.h"
#include "SparseFile.h"
#include "WatchedDesktop.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/ProgressWindow.h"
#include "qt/desktop/QtDesktop.h"

class QuitDuringDigestTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void quitBeforeTheProgressWindow() { QuitDuringDigest(false); }
    void quitWithTheProgressWindow() { QuitDuringDigest(true); }

private:
    void QuitDuringDigest(bool progressShown);

    WatchedDesktop m_desktop;
};

void QuitDuringDigestTest::initTestCase() { platform::SetDesktop(&m_desktop); }

namespace {

// Sees the progress window shown, and quits then where asked to.
struct ProgressShowWatch : QObject {
    std::function<void()> shown;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<qtfront::ProgressWindow*>(watched)) shown();
        return false;
    }
};

}  // namespace

// Quits once the digest is under way: before the progress window (which
// would not come by itself for an hour), or as the progress window shows.
void QuitDuringDigestTest::QuitDuringDigest(bool progressShown) {
    // 64 GiB of holes: minutes of MD5.
    const SparseFile large = MakeSparseFile(QStringLiteral("large.iso"), qint64(64) << 30);
    QVERIFY(!large.path.isEmpty());
    std::unique_ptr<CBitwrightDlg> dialog;
    std::unique_ptr<qtfront::DialogWindow> window;
    OpenFreshMainWindow(m_desktop, dialog, window);
    if (!progressShown) qtfront::QtDesktop::SetProgressDelay(std::chrono::hours(1));

    QElapsedTimer clock;
    qint64 quitAt = -1;
    bool progressSeen = false;
    bool rescued = false;
    const auto quit = [&] {
        if (quitAt >= 0) return;
        quitAt = clock.elapsed();
        QCoreApplication::exit(0);
    };
    ProgressShowWatch watch;
    watch.shown = [&] {
        progressSeen = true;
        if (progressShown) quit();
    };
    qApp->installEventFilter(&watch);
    QTimer underWay;
    underWay.setInterval(10);
    connect(&underWay, &QTimer::timeout, this, [&] {
        if (!progressShown && m_desktop.BytesDone() > 0) quit();
    });
    underWay.start();
    // Should the moment never come, the digest is stopped from its window
    // instead of running for minutes.
    QTimer rescue;
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, this, [&] {
        if (quitAt >= 0) return;
        rescued = true;
        QTest::keyClick(window.get(), Qt::Key_Escape);
    });
    rescue.start(60000);
    clock.start();
    dialog->ShowFileMd5(large.path.toStdU16String());
    const qint64 returnedAt = clock.elapsed();
    qApp->removeEventFilter(&watch);

    QVERIFY2(!rescued, "the moment to quit never came");
    QVERIFY(quitAt >= 0);
    QCOMPARE(progressSeen, progressShown);
    // The quit cancelled the digest, which stopped far from its end.
    QVERIFY(m_desktop.LastEnding());
    QVERIFY(m_desktop.LastEnding()->cancelled);
    QVERIFY(m_desktop.LastEnding()->done < m_desktop.LastEnding()->total / 2);
    qInfo("the digest returned %lld ms after the quit", returnedAt - quitAt);
    // Minutes of work were left when the quit came; stopping takes
    // milliseconds, and a few seconds are plenty on any machine.
    QVERIFY2(returnedAt - quitAt < 5000, qPrintable(QString::number(returnedAt - quitAt)));
    QCOMPARE(qobject_cast<qtfront::PlainTextBox*>(window->ControlWidget(IDC_MD5))->Text(), QString());
}

QTEST_MAIN(QuitDuringDigestTest)
#include "QuitDuringDigestTest.moc"
