// The ANSI code page chosen in the main window: offered in the ANSI group's
// context menu with every Windows ANSI code page, in use at once (the text
// converted again, the text itself kept), kept for the next run, and named
// in the group's tooltip and, for those who hear the window, in the group's
// accessible description.
#include <QAccessible>
#include <QHelpEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "CodePageGuard.h"
#include "FreshMainWindow.h"
#include "app/AnsiCodePageMenu.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/CodePage.h"
#include "qt/desktop/CodePageChoice.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;

namespace {
// The settings of this test only, before Qt reads where they are.
const bool kOwnSettings = [] {
    // Static, so the directory lives until the program ends; the lambda runs during static
    // initialization, before QTEST_MAIN builds the application and Qt looks up XDG_CONFIG_HOME.
    // qputenv's result is checked in initTestCase.
    static QTemporaryDir dir;
    return qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
}();
}  // namespace

class CodePageMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuOffersTheAnsiCodePagesWithTheOneInUseTicked();
    void choosingOneConvertsTheTextAgainAndKeepsIt();
    void groupNamesTheCodePageOnScreenAndToAssistiveTechnology();
    void badSavedCodePageIsIgnoredAloud();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Model(int id) const { return QString::fromStdU16String(m_dialog->GetDlgItemText(id)); }

    CodePageGuard m_codePage;
    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
    // Set by the callback registered in initTestCase each time a window opens, so it is the menu
    // of the latest window; nullptr until the first one opens.
    AnsiCodePageMenu* m_menu = nullptr;
};

void CodePageMenuTest::initTestCase() {
    QVERIFY(kOwnSettings);
    platform::SetDesktop(&m_desktop);
    // Registered before any window opens in init, so every fresh main window gets its menu.
    m_desktop.SetWindowOpened([this](DialogWindow& window) { m_menu = new AnsiCodePageMenu(window); });
}

void CodePageMenuTest::init() {
    // Each test starts from code page 1252, so the ticked entry, the tooltip and the converted
    // bytes below are known in advance.
    platform::SetAnsiCodePage(1252);
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
}

void CodePageMenuTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void CodePageMenuTest::menuOffersTheAnsiCodePagesWithTheOneInUseTicked() {
    QStringList entries;
    QString ticked;
    // Scheduled before the event is sent, so it runs while the menu is up even if sending does not
    // return until the menu closes. It collects the entries of every submenu and closes the popup;
    // with no popup it does nothing, and the count check below fails.
    QTimer::singleShot(300, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (const QAction* action : menu->actions())
            if (QMenu* pages = action->menu())
                for (const QAction* page : pages->actions()) {
                    entries << page->text();
                    if (page->isChecked()) ticked = page->text();
                }
        menu->close();
    });
    // On the group's caption, where no control lies.
    QWidget* group = W(IDC_ANSI_GROUP);
    // Two pixels down at the group's middle is on its caption, so the event reaches the group and
    // not a child control.
    const QPoint at = group->mapToGlobal(QPoint(group->width() / 2, 2));
    QContextMenuEvent event(QContextMenuEvent::Mouse, m_window->mapFromGlobal(at), at);
    QApplication::sendEvent(m_window.get(), &event);
    QCOMPARE(entries.size(), 14);
    QCOMPARE(entries.first(), QStringLiteral("874 泰文"));
    QVERIFY(entries.contains(QStringLiteral("936 简体中文 (GBK)")));
    QCOMPARE(ticked, QStringLiteral("1252 西欧"));
    QCOMPARE(AnsiCodePageMenu::InUseText(), QStringLiteral("ANSI 代码页：1252 西欧"));
}

void CodePageMenuTest::choosingOneConvertsTheTextAgainAndKeepsIt() {
    m_window->RunOnModel([this] {
        m_dialog->PersonFocus(IDC_TEXT);
        m_dialog->PersonPaste(u"中文");
    });
    // Neither character exists in 1252, so each becomes 0x3F, the question mark.
    QCOMPARE(Model(IDC_ANSI), QStringLiteral("3F,  3F,  "));
    const QString md5Of1252 = Model(IDC_MD5);
    QVERIFY(m_menu);
    // Only the code page changes: the text stays as typed while the ANSI bytes are made again from
    // it, and the MD5 box, which follows those bytes, no longer matches its 1252 value.
    m_menu->Choose(936);
    QCOMPARE(platform::GetACP(), 936u);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("中文"));
    QCOMPARE(Model(IDC_ANSI), QStringLiteral("D0D6,  C4CE,  "));
    QVERIFY(Model(IDC_MD5) != md5Of1252);
    // The box on screen must show the new bytes too, not only the model.
    QCOMPARE(qobject_cast<qtfront::PlainTextBox*>(W(IDC_ANSI))->Text(), QStringLiteral("D0D6,  C4CE,  "));
    QCOMPARE(qtfront::SavedAnsiCodePage(), std::optional<unsigned>(936));
    QCOMPARE(AnsiCodePageMenu::InUseText(), QStringLiteral("ANSI 代码页：936 简体中文 (GBK)"));
}

void CodePageMenuTest::groupNamesTheCodePageOnScreenAndToAssistiveTechnology() {
    QWidget* group = W(IDC_ANSI_GROUP);
    auto described = [group] {
        return QAccessible::queryAccessibleInterface(group)->text(QAccessible::Description);
    };
    auto tooltip = [this, group] {
        // A synthetic help event at the caption point, sent to the window; an empty string stands
        // for no tooltip shown.
        const QPoint at = group->mapToGlobal(QPoint(group->width() / 2, 2));
        QHelpEvent event(QEvent::ToolTip, m_window->mapFromGlobal(at), at);
        QApplication::sendEvent(m_window.get(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tooltip(), QStringLiteral("ANSI 代码页：1252 西欧"));
    QCOMPARE(described(), QStringLiteral("ANSI 代码页：1252 西欧"));
    QVERIFY(m_menu);
    m_menu->Choose(932);
    QCOMPARE(described(), QStringLiteral("ANSI 代码页：932 日文 (Shift-JIS)"));
    // After the change the tooltip must say what the description says.
    QCOMPARE(tooltip(), described());
}

QTEST_MAIN(CodePageMenuTest)
// A value edited by hand that names no code page is ignored, with a line on
// standard error naming the file and the value.
void CodePageMenuTest::badSavedCodePageIsIgnoredAloud() {
    // One value that is not a number and one that is a number but names no code page; each is
    // written, synced, then read back.
    for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("99999")}) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("bitwright"),
                           QStringLiteral("bitwright"));
        settings.setValue(QStringLiteral("ansiCodePage"), bad);
        settings.sync();
        // QTest::ignoreMessage also fails the test if the warning never comes, so the line on
        // standard error is required, not only allowed.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^bitwright: .*bitwright[.]ini.*ansiCodePage=%1").arg(bad)));
        QCOMPARE(qtfront::SavedAnsiCodePage(), std::nullopt);
    }
    // A good value saved after the bad ones reads back, so a bad entry does not get in the way of
    // later saves.
    qtfront::SaveAnsiCodePage(936);
    QCOMPARE(qtfront::SavedAnsiCodePage(), std::optional<unsigned>(936));
}

#include "CodePageMenuTest.moc"
