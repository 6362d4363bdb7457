// Quitting the application (the session ends) while a long digest runs: the
// digest is cancelled, the handler returns at once and shows nothing. Once
// the application has quit, no event loop of this process runs again, so
// ctest runs each case in a process of its own (by its function's name).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "SparseFile.h"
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
    void quitBeforeTheProgressWindow() { QuitDuringDigest(200, false); }
    void quitWithTheProgressWindow() { QuitDuringDigest(1200, true); }

private:
    void QuitDuringDigest(int quitAfterMs, bool progressShown);

    qtfront::QtDesktop m_desktop;
};

void QuitDuringDigestTest::initTestCase() { platform::SetDesktop(&m_desktop); }

void QuitDuringDigestTest::QuitDuringDigest(int quitAfterMs, bool progressShown) {
    // 64 GiB of holes: minutes of MD5.
    const SparseFile large = MakeSparseFile(QStringLiteral("large.iso"), qint64(64) << 30);
    QVERIFY(!large.path.isEmpty());
    std::unique_ptr<CBitwrightDlg> dialog;
    std::unique_ptr<qtfront::DialogWindow> window;
    OpenFreshMainWindow(m_desktop, dialog, window);

    QElapsedTimer clock;
    qint64 quitAt = -1;
    bool progressSeen = false;
    QTimer::singleShot(quitAfterMs, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<qtfront::ProgressWindow*>(w) && w->isVisible()) progressSeen = true;
        quitAt = clock.elapsed();
        QCoreApplication::exit(0);
    });
    clock.start();
    dialog->ShowFileMd5(large.path.toStdU16String());
    const qint64 returnedAt = clock.elapsed();

    QVERIFY(quitAt >= 0);
    QCOMPARE(progressSeen, progressShown);
    qInfo("the digest returned %lld ms after the quit", returnedAt - quitAt);
    // Minutes of work left when the quit came; a second is plenty to stop.
    QVERIFY2(returnedAt - quitAt < 1000, qPrintable(QString::number(returnedAt - quitAt)));
    QCOMPARE(qobject_cast<qtfront::PlainTextBox*>(window->ControlWidget(IDC_MD5))->Text(), QString());
}

QTEST_MAIN(QuitDuringDigestTest)
#include "QuitDuringDigestTest.moc"
