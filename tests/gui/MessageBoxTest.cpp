// The message boxes of the Qt desktop: the program's text as the main text,
// a detail under it, the title shown whole however short the text, and
// English texts in the English window.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"
#include "qt/desktop/Translation.h"

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::SetDesktop(&m_desktop); }
    void cleanup();

    void shortTextKeepsTheTitleWholeAndShowsTheDetail_data();
    void shortTextKeepsTheTitleWholeAndShowsTheDetail();

private:
    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<qtfront::DialogWindow> m_window;
};

void MessageBoxTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
    qtfront::InstallTranslations(qtfront::UiLanguage::Chinese);
}

void MessageBoxTest::shortTextKeepsTheTitleWholeAndShowsTheDetail_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("detail");
    QTest::newRow("Chinese") << false << QStringLiteral("不是普通文件");
    QTest::newRow("English") << true << QStringLiteral("not a regular file");
}

void MessageBoxTest::shortTextKeepsTheTitleWholeAndShowsTheDetail() {
    QFETCH(bool, english);
    QFETCH(QString, detail);
    qtfront::InstallTranslations(english ? qtfront::UiLanguage::English : qtfront::UiLanguage::Chinese);
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    QString text, informative, title, button;
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        informative = box->informativeText();
        title = box->windowTitle();
        width = box->width();
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        button = box->buttons().value(0) ? box->buttons().value(0)->text() : QString();
        box->accept();
    });
    m_dialog->MessageBox(u"Open file failed!", {}, platform::MB_OK, u"不是普通文件");
    QCOMPARE(text, QStringLiteral("Open file failed!"));
    QCOMPARE(informative, detail);
    QCOMPARE(title, QStringLiteral("Bitwright  v1.8.3.1"));
    // Room for the title besides the title bar's icon and buttons.
    QVERIFY2(width >= titleWidth + 150, qPrintable(QStringLiteral("%1 for a title of %2").arg(width).arg(titleWidth)));
    // Qt's own button text follows the window's language.
    QVERIFY2(!button.isEmpty() && qtfront::HasCjk(button) != english, qPrintable(button));
}

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
