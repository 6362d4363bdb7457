// The main window with a real input method, IBus or fcitx5 with pinyin,
// driven by real X key events from xdotool. Run by input-method-check.sh,
// which starts a private session bus, the input method and a virtual
// display. The candidate window shows where the input method was told the
// caret is.
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;
using qtfront::PlainTextBox;

class RealInputMethodTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pinyinArrivesWhereTheCaretIs();
    void lettersGoStraightIntoTheHexBox();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Model(int id) const { return QString::fromStdU16String(m_dialog->GetDlgItemText(id)); }
    // Runs a command to its end while the window goes on taking events.
    static bool Run(const QString& program, const QStringList& arguments);
    static bool IsIbus() { return qEnvironmentVariable("QT_IM_MODULE") == QLatin1String("ibus"); }
    // Pinyin on or off (plain letters), asked back until the input method
    // says it is so: a switch may report a failure while an engine starts.
    static bool SwitchPinyin(bool on);
    static QString Output(const QString& program, const QStringList& arguments);
    // Where the input method's candidate window is on the screen; null when
    // none shows.
    static QRect CandidateWindow();

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

bool RealInputMethodTest::Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) return false;
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 20000) QTest::qWait(20);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString RealInputMethodTest::Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    while (process.state() != QProcess::NotRunning) QTest::qWait(20);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool RealInputMethodTest::SwitchPinyin(bool on) {
    const QString engine = on ? QStringLiteral("libpinyin") : QStringLiteral("xkb:us::eng");
    if (IsIbus()) Run(QStringLiteral("ibus"), {QStringLiteral("engine"), engine});
    else Run(QStringLiteral("fcitx5-remote"), {on ? QStringLiteral("-o") : QStringLiteral("-c")});
    for (int attempt = 0; attempt < 50; ++attempt) {
        // fcitx5-remote: 2 while the input method is on, 1 while off.
        const bool done = IsIbus() ? Output(QStringLiteral("ibus"), {QStringLiteral("engine")}) == engine
                                   : Output(QStringLiteral("fcitx5-remote"), {}) == (on ? "2" : "1");
        if (done) return true;
        QTest::qWait(100);
    }
    return false;
}

QRect RealInputMethodTest::CandidateWindow() {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                  IsIbus() ? QStringLiteral("ibus-ui-gtk3") : QStringLiteral("fcitx"),
                  QStringLiteral("getwindowgeometry"), QStringLiteral("%@")});
    while (search.state() != QProcess::NotRunning) QTest::qWait(20);
    // "Window 123\n  Position: 10,20 (screen: 0)\n  Geometry: 300x40\n" per window.
    const QString out = QString::fromUtf8(search.readAllStandardOutput());
    static const QRegularExpression window(QStringLiteral("Position: (\\d+),(\\d+).*\\n\\s*Geometry: (\\d+)x(\\d+)"));
    QRect found;
    for (auto it = window.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QRect r(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        // The panel's other windows are empty or tiny.
        if (r.width() > 20 && r.height() > 10) found = r;
    }
    return found;
}

void RealInputMethodTest::initTestCase() {
    const QString module = qEnvironmentVariable("QT_IM_MODULE");
    if (module != QLatin1String("ibus") && module != QLatin1String("fcitx"))
        QSKIP("needs IBus or fcitx5: run tests/gui/input-method-check.sh");
    platform::SetDesktop(&m_desktop);
}

void RealInputMethodTest::init() {
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    // Letters as they are, until pinyin is switched on.
    QVERIFY(SwitchPinyin(false));
}

void RealInputMethodTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void RealInputMethodTest::pinyinArrivesWhereTheCaretIs() {
    auto* box = qobject_cast<PlainTextBox*>(W(IDC_TEXT));
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    const QString first = QStringLiteral("abcdefghijklmnopqrst");
    QVERIFY(Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                             first}));
    QTRY_COMPARE(Model(IDC_TEXT), first);

    QVERIFY(SwitchPinyin(true));
    QVERIFY(Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                                             QStringLiteral("zhongwen")}));
    // Composing: shown inline, not yet the model's.
    QTRY_VERIFY(!box->Preedit().isEmpty());
    QCOMPARE(Model(IDC_TEXT), first);
    // The candidates show at the caret: left edge near it, just below it.
    const QRect caret(box->viewport()->mapToGlobal(box->CaretRect().topLeft()), box->CaretRect().size());
    QTRY_VERIFY(CandidateWindow().isValid());
    const QRect candidates = CandidateWindow();
    qInfo("caret at %d,%d; candidates at %d,%d", caret.x(), caret.y(), candidates.x(), candidates.y());
    QVERIFY2(qAbs(candidates.left() - caret.left()) < 40, qPrintable(QString::number(candidates.left())));
    QVERIFY2(candidates.top() >= caret.top() && candidates.top() <= caret.bottom() + 40,
             qPrintable(QString::number(candidates.top())));

    QVERIFY(Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")}));
    QTRY_COMPARE(Model(IDC_TEXT), first + QStringLiteral("中文"));
    QTRY_VERIFY(box->Preedit().isEmpty());
    QCOMPARE(box->Position(), 22);
    QVERIFY(Model(IDC_UNICODE).endsWith(QStringLiteral("4E2D,  6587,  ")));
}

void RealInputMethodTest::lettersGoStraightIntoTheHexBox() {
    QVERIFY(SwitchPinyin(true));
    QTest::mouseClick(W(IDC_HEX), Qt::LeftButton);
    QVERIFY(Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                                             QStringLiteral("ff")}));
    QTRY_COMPARE(Model(IDC_DEC), QStringLiteral("255"));
    QVERIFY(CandidateWindow().isNull());
}

QTEST_MAIN(RealInputMethodTest)
#include "RealInputMethodTest.moc"
