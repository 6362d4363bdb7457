// The panel's multi-line boxes show their controls' own characters and
// follow every change of them as it happens: after each of a run of edits,
// writes, undos and line breaks, every box shows exactly its control's text
// (each "\r\n" as one break) and is wrapped as a fresh box of the same text
// would be. A box that misses a change of its control is caught.
#include <QApplication>
#include <QtTest>
#include <memory>
#include <random>
#include <string>

#include "FreshMainWindow.h"
#include "platform/CodePage.h"
#include "platform/TextWatch.h"
#include "qt/views/EditMapping.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/views/TextCheck.h"

using qtfront::DialogWindow;
using qtfront::PlainTextBox;

class PanelBoxesFollowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxesShowTheirControlsAfterEveryEdit();
    void aBoxNotToldOfAChangeIsCaught();

private:
    PlainTextBox* Box(int id) const { return qobject_cast<PlainTextBox*>(m_window->ControlWidget(id)); }
    void Do(const std::function<void(CBitwrightDlg&)>& action) {
        m_window->RunOnModel([&] { action(*m_dialog); });
        QCoreApplication::processEvents();
    }
    // Empty when every panel box shows its control and wraps as a fresh box.
    QString Mismatch() const;

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
    PlainTextBox m_fresh;
};

void PanelBoxesFollowTest::initTestCase() {
    platform::SetDesktop(&m_desktop);
    platform::SetAnsiCodePage(936);
}

void PanelBoxesFollowTest::init() {
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    Do([](CBitwrightDlg& d) { d.PersonClick(IDC_ENCODING_PANEL); });
}

void PanelBoxesFollowTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

QString PanelBoxesFollowTest::Mismatch() const {
    for (int id : {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC}) {
        PlainTextBox* box = Box(id);
        const QString shown = QString::fromStdU16String(qtfront::ShownText(m_dialog->GetDlgItemText(id), true));
        if (box->Text() != shown)
            return QStringLiteral("box %1 shows \"%2\" for \"%3\"").arg(id).arg(box->Text().left(80)).arg(shown.left(80));
        // A fresh box of the same font and width wraps the text from scratch.
        auto& fresh = const_cast<PlainTextBox&>(m_fresh);
        fresh.setFont(box->font());
        fresh.resize(box->size());
        fresh.setVerticalScrollBarPolicy(box->verticalScrollBarPolicy());
        QApplication::sendPostedEvents(&fresh);
        fresh.SetText(QString());
        fresh.SetText(shown);
        if (fresh.LineCount() != box->LineCount())
            return QStringLiteral("box %1 has %2 lines, a fresh box %3").arg(id).arg(box->LineCount()).arg(fresh.LineCount());
        for (int line = 0; line < box->LineCount(); ++line)
            if (fresh.LineStart(line) != box->LineStart(line))
                return QStringLiteral("box %1: line %2 starts at %3, in a fresh box at %4")
                    .arg(id).arg(line).arg(box->LineStart(line)).arg(fresh.LineStart(line));
    }
    return {};
}

void PanelBoxesFollowTest::boxesShowTheirControlsAfterEveryEdit() {
    m_fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fresh));
    std::mt19937 random(7);
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::u16string letters = u"ab 中文,\u00e9\r\n";
    for (int step = 0; step < 120; ++step) {
        const int kind = below(9);
        const int box = kind < 6 ? IDC_TEXT : (kind == 6 ? IDC_UNICODE : IDC_UTF8);
        const int length = m_dialog->GetDlgItem(box)->GetWindowTextLength();
        const int at = below(length + 1);
        std::u16string text;
        const int count = below(5) == 0 ? 600 + below(2000) : 1 + below(3);
        for (int i = 0; i < count; ++i)
            text += box == IDC_TEXT ? letters[static_cast<std::size_t>(below(static_cast<int>(letters.size())))]
                                    : u"0123456789ABCDEF"[below(16)];
        Do([&](CBitwrightDlg& d) {
            d.PersonFocus(box);
            d.PersonSelect(box, at, below(3) == 0 ? length : at);
            switch (below(5)) {
                case 0: d.PersonKey(platform::VK_BACK); break;
                case 1: d.PersonKey('Z', true); break;
                case 2: d.PersonType(text[0] == u'\r' ? u'\r' : text[0]); break;
                default: d.PersonPaste(text); break;
            }
        });
        if (below(40) == 0) Do([](CBitwrightDlg& d) { d.PersonClick(IDC_CLEAR); });
        const QString mismatch = Mismatch();
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(mismatch)));
    }
}

namespace {

QStringList g_checkFailures;

}  // namespace

void PanelBoxesFollowTest::aBoxNotToldOfAChangeIsCaught() {
    if (!qtfront::TextChecksActive()) QSKIP("this build makes no text box checks");
    g_checkFailures.clear();
    qtfront::SetTextCheckFailure([](const char* what) { g_checkFailures << QString::fromUtf8(what); });
    Do([](CBitwrightDlg& d) {
        d.PersonFocus(IDC_TEXT);
        d.PersonPaste(u"told of this");
    });
    QCOMPARE(g_checkFailures, QStringList());

    // The control's text changes where its watch does not hear of it, as a
    // change that went round the control's one way of changing it would.
    // The old text stays alive, so that the box's characters stay readable.
    platform::CWnd& control = *m_dialog->GetDlgItem(IDC_TEXT);
    platform::TextWatch* watch = control.GetTextWatch();
    QVERIFY(watch);
    const platform::SharedText shown = control.WindowText();
    control.SetTextWatch(nullptr);
    control.SetWindowText(u"not told");
    control.SetTextWatch(watch);
    Do([](CBitwrightDlg& d) { d.Touch(); });
    const QStringList caught = g_checkFailures;

    // Back to the text the box shows, unseen as well, before anything else.
    control.SetTextWatch(nullptr);
    control.ShareWindowText(shown);
    control.SetTextWatch(watch);
    qtfront::SetTextCheckFailure(nullptr);
    QVERIFY(!caught.isEmpty());
}

QTEST_MAIN(PanelBoxesFollowTest)
#include "PanelBoxesFollowTest.moc"
