// The window's two languages. Every Chinese text in the program's sources
// that a person can see has an English translation; the English main window
// and About box show no Chinese at all; the Chinese window shows the
// program's own texts exactly; the interface language picks the language.
#include <QAbstractButton>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "art/ProgramArt.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "extras/CAboutDlg.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"
#include "qt/desktop/Translation.h"

using namespace qtfront;

namespace {

// Chinese texts in the sources that nobody sees: a font's name and the
// registry key the program names but never writes.
const QStringList kNeverShown{QStringLiteral("微软雅黑"), QStringLiteral("应用程序向导生成的本地应用程序")};

// The string literals of a C++ source, adjacent ones joined, comments left
// out.
QStringList Literals(const QString& source) {
    // Each literal's characters build up in current until something other than blanks or comments
    // follows it, so "ab" "cd" joins into one entry, "abcd".
    QStringList literals;
    QString current;
    bool open = false;  // a literal ended and only blanks followed so far
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        // A line comment is skipped up to its line break, and the loop's ++i then steps past the
        // break; a // inside a string never reaches here, because the quote loop below takes it.
        if (c == QLatin1Char('/') && i + 1 < source.size() && source[i + 1] == QLatin1Char('/')) {
            while (i < source.size() && source[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < source.size() && source[i + 1] == QLatin1Char('*')) {
            i = source.indexOf(QStringLiteral("*/"), i + 2) + 1;
            if (i <= 0) break;
            continue;
        }
        // Character literals are skipped whole, so a quote written as '"' does not open a string;
        // for an escape such as '\'' the search for the closing quote starts one further on.
        if (c == QLatin1Char('\'')) {  // a character literal, such as '"'
            i = source.indexOf(QLatin1Char('\''), i + (source[i + 1] == QLatin1Char('\\') ? 3 : 2));
            continue;
        }
        // Escapes are not decoded: the backslash is dropped and the next character is kept, so \"
        // stays inside the literal and \n contributes a plain n.
        if (c == QLatin1Char('"')) {
            for (++i; i < source.size() && source[i] != QLatin1Char('"'); ++i) {
                if (source[i] == QLatin1Char('\\')) ++i;
                current += source[i];
            }
            // Marking the literal open lets a following literal after blanks, line breaks or
            // comments append to current instead of starting a new entry.
            open = true;
            continue;
        }
        // The first other character, such as a comma or a parenthesis, closes the joined literal
        // and stores it.
        if (open && !c.isSpace()) {
            literals << current;
            current.clear();
            open = false;
        }
    }
    // A source that ends just after a literal still yields it.
    if (open) literals << current;
    return literals;
}

// The visible texts of a window's labels, buttons, group captions and title.
QStringList ShownTexts(const QWidget* window) {
    // The title counts even when empty; findChildren searches all descendants, and hidden widgets
    // are skipped, so controls of a collapsed part of the window are not read.
    QStringList texts{window->windowTitle()};
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible()) texts << label->text();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible()) texts << button->text();
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        if (group->isVisible()) texts << group->title();
    return texts;
}

}  // namespace

// Each test that needs a window opens its own; the desktop lives for the whole run and is
// installed once before any window exists.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void interfaceLanguageChoosesTheWindowsLanguage_data();
    void interfaceLanguageChoosesTheWindowsLanguage();
    void everyChineseTextOfTheSourcesIsTranslated();
    void englishWindowsShowNoChinese();
    void chineseWindowShowsTheProgramsOwnTexts();
    void shortEnglishCaptionsHaveTheirWordsInTooltips();

private:
    QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void LanguageTest::initTestCase() { platform::SetDesktop(&m_desktop); }

void LanguageTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
    // Putting Chinese back after every test means a test that installs no language, such as the
    // one for the Chinese window, sees the Chinese texts whatever ran before it.
    InstallTranslations(UiLanguage::Chinese);
}

// The english column is true for rows whose language list must give the English interface.
void LanguageTest::interfaceLanguageChoosesTheWindowsLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("english");
    QTest::newRow("en-US") << QStringList{QStringLiteral("en-US"), QStringLiteral("en")} << true;
    QTest::newRow("en-GB then zh") << QStringList{QStringLiteral("en-GB"), QStringLiteral("zh-CN")} << true;
    QTest::newRow("en") << QStringList{QStringLiteral("en")} << true;
    QTest::newRow("zh-CN") << QStringList{QStringLiteral("zh-CN")} << false;
    QTest::newRow("zh-TW") << QStringList{QStringLiteral("zh-Hant-TW")} << false;
    // The first Chinese or English entry decides, wherever it stands.
    QTest::newRow("ja then en") << QStringList{QStringLiteral("ja-JP"), QStringLiteral("en")} << true;
    QTest::newRow("de then zh then en")
        << QStringList{QStringLiteral("de"), QStringLiteral("zh-CN"), QStringLiteral("en")} << false;
    // LANGUAGE=de:en, as Qt lists it.
    QTest::newRow("de then en") << QStringList{QStringLiteral("de"), QStringLiteral("de-Latn-DE"),
                                               QStringLiteral("de-DE"), QStringLiteral("en"),
                                               QStringLiteral("en-US")}
                                << true;
    // Neither: English.
    QTest::newRow("de") << QStringList{QStringLiteral("de-DE"), QStringLiteral("de")} << true;
    QTest::newRow("fr") << QStringList{QStringLiteral("fr-FR")} << true;
    QTest::newRow("eo") << QStringList{QStringLiteral("eo")} << true;
    // No language at all: the program's own texts.
    QTest::newRow("C") << QStringList{QStringLiteral("C")} << false;
    QTest::newRow("POSIX") << QStringList{QStringLiteral("POSIX")} << false;
    QTest::newRow("none") << QStringList{} << false;
}

// Only the English result is compared, so a row marked false passes for any language other than
// English.
void LanguageTest::interfaceLanguageChoosesTheWindowsLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, english);
    QCOMPARE(LanguageForUiLanguages(uiLanguages) == UiLanguage::English, english);
}

void LanguageTest::everyChineseTextOfTheSourcesIsTranslated() {
    // English must be installed first, because UiText and FileDialogFilter translate with the
    // installed translations.
    InstallTranslations(UiLanguage::English);
    QStringList missing;
    int checked = 0;
    QDirIterator files(QStringLiteral(BW_SOURCE_DIR), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QString& text : Literals(QString::fromUtf8(file.readAll()))) {
            // Texts without CJK characters, and the listed unseen ones, are neither checked nor
            // counted.
            if (!HasCjk(text) || kNeverShown.contains(text)) continue;
            ++checked;
            // An open-file filter ("名称(*.*)|*.*||") is shown in Qt's form.
            const QString english =
                text.contains(QLatin1Char('|')) ? FileDialogFilter(text.toStdU16String()) : UiText(text);
            // A text counts as missing when translation returns it unchanged or the result still
            // holds CJK; the file name goes with it into the failure message.
            if (english == text || HasCjk(english)) missing << file.fileName() + QStringLiteral(": ") + text;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    // Without this floor, a wrong source directory, or a scanner that finds no literals, would
    // leave missing empty and pass.
    QVERIFY(checked > 50);
    // A number the program put into a text of its own stays in it.
    QCOMPARE(UiText(QStringLiteral("输入的字符请不要多于 18 个。")),
             QStringLiteral("Enter at most 18 characters."));
}

void LanguageTest::englishWindowsShowNoChinese() {
    InstallTranslations(UiLanguage::English);
    art::InstallProgramArt();
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    // Opening the encoding panel makes its controls visible, and ShownTexts reads only visible
    // widgets.
    QTest::mouseClick(m_window->ControlWidget(IDC_ENCODING_PANEL), Qt::LeftButton);
    // The person's own text may be Chinese; the window's may not.
    QTest::keyClicks(m_window->ControlWidget(IDC_HEX), QStringLiteral("1"));
    QStringList chinese;
    for (const QString& text : ShownTexts(m_window.get()))
        if (HasCjk(text)) chinese << text;

    CAboutDlg about;
    std::unique_ptr<DialogWindow> aboutWindow = m_desktop.Open(about);
    // The About box's widgets count as visible only once the box is shown, so the texts are read
    // after it is exposed; resetting the pointer closes it before the menus are tried.
    QVERIFY(QTest::qWaitForWindowExposed(aboutWindow.get()));
    for (const QString& text : ShownTexts(aboutWindow.get()))
        if (HasCjk(text)) chinese << text;
    aboutWindow.reset();

    // The context menus, read while they are open.
    QStringList menuTexts;
    // Reads whatever popup is active, with one level of submenus, then closes it so the event that
    // opened the menu can return.
    auto readMenu = [&menuTexts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                menuTexts << action->text();
                if (action->menu())
                    for (const QAction* inner : action->menu()->actions()) menuTexts << inner->text();
            }
            menu->close();
        }
    };
    for (int id : {IDC_HEX, IDC_BASE_GROUP}) {
        QWidget* w = m_window->ControlWidget(id);
        // The timer is armed before the event is sent, so it can fire while the menu is open.
        QTimer::singleShot(300, readMenu);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
        // The hex box gets its own menu request; the group's menu is asked of the window at the
        // group's point.
        QApplication::sendEvent(id == IDC_HEX ? w : m_window.get(), &event);
    }
    // At least seven entries proves both menus opened; otherwise an empty list would pass the
    // check below.
    QVERIFY(menuTexts.size() >= 7);
    for (const QString& text : menuTexts)
        if (HasCjk(text)) chinese << text;
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
}

void LanguageTest::chineseWindowShowsTheProgramsOwnTexts() {
    art::InstallProgramArt();
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    const QStringList shown = ShownTexts(m_window.get());
    // The caption is checked only when its group is shown, since the collapsed window hides it.
    QVERIFY(shown.contains(QStringLiteral("文本（字符串）")) || !m_window->ControlWidget(IDC_TEXT_GROUP)->isVisible());
    for (const auto& control : m_dialog->Controls()) {
        const QString own = QString::fromStdU16String(control->GetWindowText());
        const QWidget* w = m_window->ControlWidget(control->GetDlgCtrlID());
        // Only controls that have a widget and non-empty Chinese text in the model are compared,
        // and only buttons, group boxes and labels among them.
        if (!w || own.isEmpty() || !HasCjk(own)) continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) QCOMPARE(button->text(), own);
        else if (const auto* group = qobject_cast<const QGroupBox*>(w)) QCOMPARE(group->title(), own);
        else if (const auto* label = qobject_cast<const QLabel*>(w)) QCOMPARE(label->text(), own);
    }
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Bitwright  v1.8.3.1"));
}

void LanguageTest::shortEnglishCaptionsHaveTheirWordsInTooltips() {
    const QList<QPair<int, QString>> inFull{
        {IDC_ENCODING_PANEL, QStringLiteral("Show the text and its encodings")},
        {IDC_BIG_ENDIAN, QStringLiteral("Big-endian")},
        {IDC_UNIT32, QStringLiteral("32-bit units")},
        {IDC_SHIFT_RADIO, QStringLiteral("Shift by this many bits")},
        {IDC_MD5_16, QStringLiteral("16 hex digits (the middle half)")},
        {IDC_CRC64, QStringLiteral("CRC-64")},
    };
    // Art and language are installed before the window opens, so the window is built in English.
    art::InstallProgramArt();
    InstallTranslations(UiLanguage::English);
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    for (const auto& [id, words] : inFull) QCOMPARE(m_window->ControlWidget(id)->toolTip(), words);
    // Whole captions need none.
    QCOMPARE(m_window->ControlWidget(IDC_SHIFT_LEFT)->toolTip(), QString());
    // The window goes before the dialog it was opened on, as in cleanup.
    m_window.reset();
    m_dialog.reset();

    // The Chinese captions are the full words.
    InstallTranslations(UiLanguage::Chinese);
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    // The same controls in Chinese carry no tooltip at all.
    for (const auto& [id, words] : inFull) QCOMPARE(m_window->ControlWidget(id)->toolTip(), QString());
}

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
