// The windows as assistive technologies see them through Qt's accessibility
// API: every control with a role, a name a person understands and its state;
// the panel's boxes as editable texts whose changes are announced; the ASCII
// chart readable a row at a time. What an assistive technology does goes
// through the model as the person's own input.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "CodePageGuard.h"
#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "platform/CodePage.h"
#include "qt/views/Balloon.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using platform::BST_CHECKED;
using platform::BST_UNCHECKED;
using qtfront::DialogWindow;

namespace {

// What the assistive technology was told, recorded instead of sent.
struct Told {
    QAccessible::Event type;
    QObject* object;
    QString text;
    int position;
};
std::vector<Told> g_told;

void Record(QAccessibleEvent* event) {
    Told told{event->type(), event->object(), {}, -1};
    if (event->type() == QAccessible::TextInserted) {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        told.text = e->textInserted();
        told.position = e->changePosition();
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        told.text = e->textRemoved();
        told.position = e->changePosition();
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        told.text = e->textRemoved() + QLatin1Char('>') + e->textInserted();
        told.position = e->changePosition();
    } else if (event->type() == QAccessible::ObjectShow) {
        // What a screen reader would read on the object as it shows.
        told.text = event->accessibleInterface()->text(QAccessible::Description);
    } else if (event->type() == QAccessible::TextCaretMoved) {
        told.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    }
    g_told.push_back(told);
}

QAccessibleInterface* Iface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The changes of a box's text told so far, and one such change, as
// "type position text".
QStringList TextChanges(QObject* box) {
    QStringList told;
    for (const Told& e : g_told)
        if (e.object == box && (e.type == QAccessible::TextInserted || e.type == QAccessible::TextRemoved ||
                                e.type == QAccessible::TextUpdated))
            told << QStringLiteral("%1 %2 %3").arg(int(e.type)).arg(e.position).arg(e.text);
    return told;
}

QString TextChange(QAccessible::Event type, int position, const QString& what) {
    return QStringLiteral("%1 %2 %3").arg(int(type)).arg(position).arg(what);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlHasARoleANameAndItsState();
    void namesComeFromLabelsCaptionsAndGroups_data();
    void namesComeFromLabelsCaptionsAndGroups();
    void panelBoxesReadAndAnnounceTheirTexts();
    void collapsedPanelIsNotShowing();
    void assistiveActionsGoThroughTheModel();
    void aboutBoxIsADialogWithNamedTexts();
    void asciiChartReadsARowAtATime();
    void warningBalloonIsAnnouncedAsItShows();
    void groupsLabelTheirControls_data();
    void groupsLabelTheirControls();
    void noTwoControlsShareAName();
    void anEmojiIsOneCharacterToAssistiveTechnology();
    void aLineBreakIsOneCharacterToAssistiveTechnology();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Model(int id) const { return QString::fromStdU16String(m_dialog->GetDlgItemText(id)); }
    QAccessibleTextInterface* TextOf(int id) const { return Iface(W(id))->textInterface(); }

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void AccessibilityTest::initTestCase() {
    platform::SetDesktop(&m_desktop);
    // As when a screen reader listens (Qt's AT-SPI bridge is on, see
    // with-atspi.sh): events are made, and handed over to the test.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QAccessible::installUpdateHandler(&Record);
}

void AccessibilityTest::init() {
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    g_told.clear();
}

void AccessibilityTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void AccessibilityTest::everyControlHasARoleANameAndItsState() {
    QAccessibleInterface* window = Iface(m_window.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);  // a frame, not a filler
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Bitwright v1.8.3.1"));
    QCOMPARE(QAccessible::queryAccessibleInterface(qApp)->indexOfChild(window) >= 0, true);

    std::map<QAccessible::Role, int> roles;
    int controls = 0;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child && child->isValid());
        QCOMPARE(child->parent(), window);
        QCOMPARE(window->indexOfChild(child), i);
        const auto* view = qtfront::ControlView::Of(child->object());
        if (!view) continue;  // a scroll bar or the like of Qt's own
        ++controls;
        const int id = view->Control().GetDlgCtrlID();
        QVERIFY2(child->role() != QAccessible::NoRole && child->role() != QAccessible::Client,
                 qPrintable(QString::number(id)));
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(id)));
        ++roles[child->role()];
        if (child->role() == QAccessible::RadioButton || child->role() == QAccessible::CheckBox) {
            QVERIFY(child->state().checkable);
            QCOMPARE(bool(child->state().checked), m_dialog->IsDlgButtonChecked(id) == BST_CHECKED);
        }
    }
    int radios = 0;
    int labels = 0;
    for (const auto& c : m_dialog->Controls()) {
        radios += c->Kind() == platform::ControlKind::AutoRadioButton;
        labels += c->Kind() == platform::ControlKind::Static;
    }
    // Everything is there: the top row's frames without a caption are the
    // groups of its settings.
    QCOMPARE(controls, static_cast<int>(m_dialog->Controls().size()));
    QCOMPARE(roles[QAccessible::Grouping], 9 + 3);
    QCOMPARE(roles[QAccessible::RadioButton], radios);
    QCOMPARE(roles[QAccessible::CheckBox], 1);
    QCOMPARE(roles[QAccessible::EditableText], 64 + 7 + 6);
    QCOMPARE(roles[QAccessible::StaticText], labels);

    // The states follow the model and the focus.
    QAccessibleInterface* hex = Iface(W(IDC_HEX));
    QVERIFY(hex->state().focused);
    QVERIFY(Iface(W(IDC_LITTLE_ENDIAN))->state().checked);
    QTest::mouseClick(W(IDC_BIG_ENDIAN), Qt::LeftButton);
    QVERIFY(Iface(W(IDC_BIG_ENDIAN))->state().checked);
    QVERIFY(Iface(W(IDC_BIG_ENDIAN))->state().focused);
    QVERIFY(!Iface(W(IDC_LITTLE_ENDIAN))->state().checked);
    QVERIFY(!hex->state().focused);
}

void AccessibilityTest::namesComeFromLabelsCaptionsAndGroups_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    auto row = [](const char* tag, int id, QAccessible::Role role, const char* name) {
        QTest::newRow(tag) << id << int(role) << QString::fromUtf8(name);
    };
    // A cell by the bit number over it; a box by the label before it.
    row("cell 63", kBitCellIds[63], QAccessible::EditableText, "63");
    row("cell 0", kBitCellIds[0], QAccessible::EditableText, "0");
    row("range start", IDC_RANGE_START, QAccessible::EditableText, "位操作 从");
    row("range end", IDC_RANGE_END, QAccessible::EditableText, "位操作 到");
    // Boxes no label names, by what they hold, in their group.
    row("hex", IDC_HEX, QAccessible::EditableText, "进制转换 十六进制");
    row("operand decimal", IDC_OPERAND_DEC, QAccessible::EditableText, "位操作 十进制");
    row("shift count", IDC_SHIFT_COUNT, QAccessible::EditableText, "移位 位数");
    // The panel's boxes by their groups.
    row("text", IDC_TEXT, QAccessible::EditableText, "文本（字符串）");
    row("unicode", IDC_UNICODE, QAccessible::EditableText, "Unicode");
    row("md5", IDC_MD5, QAccessible::EditableText, "MD5 加密");
    // Operators by what they do, in the manual's words.
    row("multiply", IDC_MULTIPLY, QAccessible::Button, "位操作 乘");
    row("xor", IDC_XOR, QAccessible::Button, "位操作 异或");
    row("and", IDC_AND, QAccessible::Button, "位操作 与");
    row("shift left", IDC_SHIFT_LEFT, QAccessible::Button, "移位 左移");
    row("invert", IDC_INVERT, QAccessible::Button, "位操作 取反");
    row("help", IDC_HELP_BUTTON, QAccessible::Button, "Help");
    // The same caption in several groups, told apart.
    row("register little", IDC_LITTLE_ENDIAN, QAccessible::RadioButton, "字节序 小端");
    row("unit width", IDC_UNIT1, QAccessible::RadioButton, "单位宽度 1位");
    // A control captioned as its group is named once.
    row("shift radio", IDC_SHIFT_RADIO, QAccessible::RadioButton, "移位");
    row("unicode little", IDC_UNICODE_LITTLE, QAccessible::RadioButton, "Unicode 小端");
    row("crc 32", IDC_CRC32, QAccessible::RadioButton, "CRC 校验 32位");
    row("copy ansi", IDC_COPY_ANSI, QAccessible::Button, "ANSI 复制");
    row("panel", IDC_ENCODING_PANEL, QAccessible::CheckBox, "编码");
    row("group", IDC_BITOPS_GROUP, QAccessible::Grouping, "位操作");
    row("label", 1112, QAccessible::StaticText, "0");
}

void AccessibilityTest::namesComeFromLabelsCaptionsAndGroups() {
    QFETCH(int, id);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface* iface = Iface(W(id));
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void AccessibilityTest::collapsedPanelIsNotShowing() {
    // One control of each kind in the panel, below the edge of the window
    // shrunk to its upper part, and one above it.
    const int panel[] = {IDC_TEXT, IDC_COPY_TEXT, IDC_UNICODE_BIG, IDC_CRC_GROUP, IDC_ENCODING_GROUP};
    auto showing = [](QAccessibleInterface* iface) {
        return !iface->state().invisible && !iface->state().offscreen;
    };
    QVERIFY(showing(Iface(W(IDC_BIG_ENDIAN))));
    for (int id : panel) QVERIFY2(!showing(Iface(W(id))), qPrintable(QString::number(id)));

    // Nothing an assistive technology does there moves the focus below the
    // edge: the controls it cannot see offer no action and take no selection
    // or text.
    QVERIFY(Iface(W(IDC_UNICODE_BIG))->actionInterface()->actionNames().isEmpty());
    Iface(W(IDC_COPY_TEXT))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    TextOf(IDC_TEXT)->setSelection(0, 0, 0);
    Iface(W(IDC_TEXT))->editableTextInterface()->insertText(0, QStringLiteral("A"));
    QCoreApplication::processEvents();
    QCOMPARE(m_dialog->GetFocusId(), IDC_HEX);
    QCOMPARE(Model(IDC_TEXT), QString());

    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    for (int id : panel) QVERIFY2(showing(Iface(W(id))), qPrintable(QString::number(id)));
    QVERIFY(!Iface(W(IDC_UNICODE_BIG))->actionInterface()->actionNames().isEmpty());
}

void AccessibilityTest::panelBoxesReadAndAnnounceTheirTexts() {
    CodePageGuard guard;
    platform::SetAnsiCodePage(936);
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    auto* text = qobject_cast<qtfront::PlainTextBox*>(W(IDC_TEXT));
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    g_told.clear();
    QTest::keyClicks(text, QStringLiteral("A"));
    QKeyEvent zhong(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QApplication::sendEvent(text, &zhong);

    const std::map<int, QString> expected = {{IDC_TEXT, QStringLiteral("A中")},
                                             {IDC_UNICODE, QStringLiteral("0041,  4E2D,  ")},
                                             {IDC_ANSI, QStringLiteral("41,  D0D6,  ")},
                                             {IDC_UTF8, QStringLiteral("41,  E4 B8 AD,  ")}};
    for (int id : {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC}) {
        QAccessibleInterface* box = Iface(W(id));
        QVERIFY(box->editableTextInterface());
        QVERIFY(box->state().multiLine && box->state().editable);
        QAccessibleTextInterface* t = box->textInterface();
        QVERIFY(t);
        QCOMPARE(t->text(0, t->characterCount()), Model(id));
        QCOMPARE(box->text(QAccessible::Value), Model(id));
        if (expected.count(id)) QCOMPARE(t->text(0, t->characterCount()), expected.at(id));
        else QVERIFY(t->characterCount() > 0);
    }
    QAccessibleTextInterface* t = TextOf(IDC_TEXT);
    QCOMPARE(t->cursorPosition(), 2);
    QCOMPARE(t->selectionCount(), 0);
    int start = -1;
    int end = -1;
    QCOMPARE(t->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QStringLiteral("A中"));
    QCOMPARE(t->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("中"));
    QVERIFY(t->characterRect(1).width() > 0);
    QCOMPARE(t->offsetAtPoint(t->characterRect(1).center()), 1);

    // What was typed was announced where it went: into the text box, and the
    // new code units into the Unicode box; the caret moves with the typing.
    auto told = [](QWidget* w, QAccessible::Event type, const QString& text) {
        for (const Told& e : g_told)
            if (e.object == w && e.type == type && (text.isNull() || e.text == text)) return true;
        return false;
    };
    QVERIFY(told(text, QAccessible::TextInserted, QStringLiteral("A")));
    QVERIFY(told(text, QAccessible::TextInserted, QStringLiteral("中")));
    QVERIFY(told(W(IDC_UNICODE), QAccessible::TextInserted, QStringLiteral("4E2D,  ")));
    QVERIFY(told(text, QAccessible::TextCaretMoved, QString()));
    QVERIFY(told(W(IDC_MD5), QAccessible::TextUpdated, QString()));

    // A removal is announced with what went.
    g_told.clear();
    QTest::keyClick(text, Qt::Key_Backspace);
    QVERIFY(told(text, QAccessible::TextRemoved, QStringLiteral("中")));
    QVERIFY(told(W(IDC_UNICODE), QAccessible::TextRemoved, QStringLiteral("4E2D,  ")));

    // The selection, as the model holds it.
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(t->selectionCount(), 1);
    t->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 1);
}

void AccessibilityTest::assistiveActionsGoThroughTheModel() {
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    // Pressing a radio checks it in the model, which keeps the group.
    QAccessibleInterface* big = Iface(W(IDC_UNICODE_BIG));
    QCOMPARE(big->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    big->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(m_dialog->IsDlgButtonChecked(IDC_UNICODE_BIG), BST_CHECKED);
    QCOMPARE(m_dialog->IsDlgButtonChecked(IDC_UNICODE_LITTLE), BST_UNCHECKED);
    QVERIFY(big->state().checked);

    // Editing the text box runs the box's handler, as typing does.
    // A press that opens a modal window answers first, then opens it; the
    // window is closed from inside its loop.
    QString opened;
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* modal = qobject_cast<DialogWindow*>(QApplication::activeModalWidget())) {
            opened = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    closer.start();
    Iface(W(IDC_ASCII))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(opened.isEmpty());
    QTRY_COMPARE(opened, QStringLiteral("ASCII"));
    closer.stop();
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);

    QAccessibleEditableTextInterface* edit = Iface(W(IDC_TEXT))->editableTextInterface();
    edit->insertText(0, QStringLiteral("ab"));
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("ab"));
    QCOMPARE(Model(IDC_UNICODE), QStringLiteral("0061,  0062,  "));
    edit->replaceText(0, 1, QStringLiteral("x"));
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("xb"));
    edit->deleteText(1, 2);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("x"));

    // The caret and the selection set from outside are the model's.
    QAccessibleTextInterface* t = TextOf(IDC_TEXT);
    edit->insertText(1, QStringLiteral("yz"));
    t->setSelection(0, 1, 3);
    QCOMPARE(m_dialog->GetDlgItem(IDC_TEXT)->GetSel(), std::make_pair(1, 3));
    t->setCursorPosition(0);
    QCOMPARE(m_dialog->GetDlgItem(IDC_TEXT)->GetSel(), std::make_pair(0, 0));
    QCOMPARE(t->cursorPosition(), 0);

    // Pressing a push button is a click.
    Iface(W(IDC_CLEAR))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(Model(IDC_TEXT), QString());
}

void AccessibilityTest::aboutBoxIsADialogWithNamedTexts() {
    CAboutDlg about;
    std::unique_ptr<DialogWindow> window = m_desktop.Open(about);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface* dialog = Iface(window.get());
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("关于 Bitwright v1.8.3.1"));
    QStringList roles;
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* child = dialog->child(i);
        QVERIFY(!child->text(QAccessible::Name).isEmpty());
        roles << QString::number(child->role());
    }
    // The icon, four texts and the button; the plain frame is left out.
    QCOMPARE(dialog->childCount(), 6);
    QCOMPARE(roles.count(QString::number(QAccessible::StaticText)), 4);
    QCOMPARE(roles.count(QString::number(QAccessible::Graphic)), 1);
    QCOMPARE(roles.count(QString::number(QAccessible::Button)), 1);
}

void AccessibilityTest::asciiChartReadsARowAtATime() {
    BitwrightAscii ascii;
    std::unique_ptr<DialogWindow> chart = m_desktop.Open(ascii);
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    QAccessibleInterface* window = Iface(chart.get());
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("ASCII"));
    QCOMPARE(window->childCount(), 1);

    QAccessibleInterface* list = window->child(0);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("ASCII 表"));
    QCOMPARE(list->childCount(), 1 + 16 + 1);  // heading, rows, footnote
    QAccessibleInterface* row0 = list->child(1);
    QCOMPARE(row0->role(), QAccessible::ListItem);
    QCOMPARE(row0->parent(), list);
    QCOMPARE(list->indexOfChild(row0), 1);
    QCOMPARE(row0->text(QAccessible::Name),
             QStringLiteral("0000 0；0 ^@ NUL \\0 空字符；16 ^P DLE 数据链路转义；32 空格；48 0；64 @；80 P；96 `；112 p"));
    QCOMPARE(list->child(16)->text(QAccessible::Name).right(14), QStringLiteral("；111 o；127 DEL"));
    QVERIFY(list->child(0)->text(QAccessible::Name).startsWith(QStringLiteral("低四位；高四位 0000")));
    // The footnote: how this desktop types a character by its code.
    QVERIFY(list->child(17)->text(QAccessible::Name).contains(QStringLiteral("Ctrl+Shift+U")));
    // The rows lie one under the other inside the picture.
    const QRect picture = list->rect();
    QVERIFY(picture.contains(row0->rect()));
    QVERIFY(list->child(2)->rect().top() >= row0->rect().bottom());
    QCOMPARE(list->childAt(row0->rect().center().x(), row0->rect().center().y()), row0);
}

void AccessibilityTest::warningBalloonIsAnnouncedAsItShows() {
    // A value refused: the balloon tells why, and a screen reader hears it
    // as the balloon shows, with its text on the object shown.
    auto shownWith = [](const QString& text) {
        return std::count_if(g_told.begin(), g_told.end(), [&](const Told& e) {
            if (e.type != QAccessible::ObjectShow || !qobject_cast<qtfront::Balloon*>(e.object)) return false;
            return Iface(e.object)->role() == QAccessible::Notification && e.text == text;
        });
    };
    QTest::mouseClick(W(IDC_RANGE_START), Qt::LeftButton);
    QTest::keyClick(W(IDC_RANGE_START), Qt::Key_A, Qt::ControlModifier);
    g_told.clear();
    QTest::keyClicks(W(IDC_RANGE_START), QStringLiteral("80"));
    const qtfront::Balloon* balloon = m_window->LastBalloon();
    QVERIFY(balloon && balloon->isVisible());
    QAccessibleInterface* alert = Iface(const_cast<qtfront::Balloon*>(balloon));
    QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("提示"));
    QCOMPARE(alert->text(QAccessible::Description), QStringLiteral("起始位置不能大于63！"));
    QCOMPARE(shownWith(QStringLiteral("起始位置不能大于63！")), 1);
    QVERIFY(std::any_of(g_told.begin(), g_told.end(),
                        [&](const Told& e) { return e.type == QAccessible::Alert && e.object == balloon; }));

    // Another warning while the balloon is up is told as well.
    QTest::mouseClick(W(IDC_DEC), Qt::LeftButton);
    QTest::keyClick(W(IDC_DEC), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W(IDC_DEC), QStringLiteral("18446744073709551616"));
    QVERIFY(balloon->isVisible());
    QCOMPARE(shownWith(QStringLiteral("十进制不能超过64bit最大值！")), 1);
}

void AccessibilityTest::groupsLabelTheirControls_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("group");
    auto row = [](const char* tag, int id, const char* group) { QTest::newRow(tag) << id << QString::fromUtf8(group); };
    // In a group box with a caption.
    row("unicode big", IDC_UNICODE_BIG, "Unicode");
    row("text box", IDC_TEXT, "文本（字符串）");
    row("copy md5", IDC_COPY_MD5, "MD5 加密");
    row("crc 64", IDC_CRC64, "CRC 校验");
    row("multiply", IDC_MULTIPLY, "位操作");
    row("range label", IDC_RANGE_FROM_LABEL, "位操作");
    // In the top row's frames, by what they set.
    row("register big", IDC_BIG_ENDIAN, "字节序");
    row("unit 32", IDC_UNIT32, "单位宽度");
    row("unit 4", IDC_UNIT4, "单位宽度");
    row("shift radio", IDC_SHIFT_RADIO, "移位");
    row("shift right", IDC_SHIFT_RIGHT, "移位");
    // In none.
    row("panel", IDC_ENCODING_PANEL, "");
    row("bit cell", kBitCellIds[5], "");
}

void AccessibilityTest::groupsLabelTheirControls() {
    QFETCH(int, id);
    QFETCH(QString, group);
    QAccessibleInterface* control = Iface(W(id));
    const auto labels = control->relations(QAccessible::Label);
    if (group.isEmpty()) {
        QVERIFY(labels.isEmpty());
        return;
    }
    QCOMPARE(labels.size(), 1);
    QAccessibleInterface* frame = labels.first().first;
    QCOMPARE(frame->role(), QAccessible::Grouping);
    QCOMPARE(frame->text(QAccessible::Name), group);
    // The group is one of the window's children, and labels the control.
    QAccessibleInterface* window = Iface(m_window.get());
    QVERIFY(window->indexOfChild(frame) >= 0);
    QCOMPARE(frame->parent(), window);
    bool labelsIt = false;
    for (const auto& [member, relation] : frame->relations(QAccessible::Labelled))
        labelsIt = labelsIt || (member == control && relation == QAccessible::Labelled);
    QVERIFY(labelsIt);
}

void AccessibilityTest::noTwoControlsShareAName() {
    // What a person moves to and works: each named for what it is alone.
    // (A label names the box beside it, a group the box that fills it.)
    QAccessibleInterface* window = Iface(m_window.get());
    std::map<QString, QStringList> named;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        const auto* view = qtfront::ControlView::Of(child->object());
        if (!view || child->role() == QAccessible::StaticText || child->role() == QAccessible::Grouping) continue;
        named[child->text(QAccessible::Name)] << QString::number(view->Control().GetDlgCtrlID());
    }
    QStringList shared;
    for (const auto& [name, ids] : named)
        if (ids.size() > 1) shared << name + QLatin1String(": ") + ids.join(QLatin1Char(' '));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1String("; "))));
}

void AccessibilityTest::anEmojiIsOneCharacterToAssistiveTechnology() {
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    auto* text = qobject_cast<qtfront::PlainTextBox*>(W(IDC_TEXT));
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    QTest::keyClicks(text, QStringLiteral("A"));
    const QString emoji = QStringLiteral("\U0001F600");
    auto changes = [text] { return TextChanges(text); };
    auto one = [](QAccessible::Event type, int position, const QString& what) {
        return QStringList{TextChange(type, position, what)};
    };

    // Typed: one insertion of the whole character.
    g_told.clear();
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, emoji);
    QApplication::sendEvent(text, &typed);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("A") + emoji);
    QCOMPARE(changes(), one(QAccessible::TextInserted, 1, emoji));

    // Read by offsets (UTF-16 units, as Qt counts them): no half of it.
    QAccessibleTextInterface* t = TextOf(IDC_TEXT);
    QCOMPARE(t->characterCount(), 3);
    QCOMPARE(t->text(1, 2), emoji);
    QCOMPARE(t->text(2, 3), emoji);
    QCOMPARE(t->text(0, 2), QStringLiteral("A") + emoji);
    int start = -1;
    int end = -1;
    for (int offset : {1, 2}) {
        QCOMPARE(t->textAtOffset(offset, QAccessible::CharBoundary, &start, &end), emoji);
        QCOMPARE(start, 1);
        QCOMPARE(end, 3);
    }

    // Removed: one removal of the whole character, by backspace and by
    // delete.
    g_told.clear();
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("A"));
    QCOMPARE(changes(), one(QAccessible::TextRemoved, 1, emoji));
    QApplication::sendEvent(text, &typed);
    t->setCursorPosition(1);
    QTRY_COMPARE(t->cursorPosition(), 1);
    g_told.clear();
    QTest::keyClick(text, Qt::Key_Delete);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("A"));
    QCOMPARE(changes(), one(QAccessible::TextRemoved, 1, emoji));
}

void AccessibilityTest::aLineBreakIsOneCharacterToAssistiveTechnology() {
    // The model keeps "\r\n"; assistive technologies hear and read a '\n',
    // one character, and every offset after it counts it once.
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    auto* text = qobject_cast<qtfront::PlainTextBox*>(W(IDC_TEXT));
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    QTest::keyClicks(text, QStringLiteral("AB"));
    g_told.clear();
    Iface(text)->editableTextInterface()->insertText(1, QStringLiteral("\n"));
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("A\r\nB"));
    QCOMPARE(TextChanges(text), QStringList{TextChange(QAccessible::TextInserted, 1, QStringLiteral("\n"))});

    // Offsets after the break count it once, both ways.
    QAccessibleTextInterface* t = TextOf(IDC_TEXT);
    t->setCursorPosition(3);
    QTRY_COMPARE(m_dialog->GetDlgItem(IDC_TEXT)->GetSel(), std::make_pair(4, 4));
    g_told.clear();
    QTest::keyClicks(text, QStringLiteral("C"));
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("A\r\nBC"));
    QCOMPARE(TextChanges(text), QStringList{TextChange(QAccessible::TextInserted, 3, QStringLiteral("C"))});
    QCOMPARE(t->cursorPosition(), 4);
    QCOMPARE(t->characterCount(), 4);
    QCOMPARE(t->text(0, 4), QStringLiteral("A\nBC"));
    int start = -1;
    int end = -1;
    QCOMPARE(t->textAtOffset(2, QAccessible::LineBoundary, &start, &end), QStringLiteral("BC"));
    QCOMPARE(std::make_pair(start, end), std::make_pair(2, 4));

    // Backspace after the break takes the pair: one character went, at 1.
    t->setCursorPosition(2);
    QTRY_COMPARE(m_dialog->GetDlgItem(IDC_TEXT)->GetSel(), std::make_pair(3, 3));
    g_told.clear();
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("ABC"));
    QCOMPARE(TextChanges(text), QStringList{TextChange(QAccessible::TextRemoved, 1, QStringLiteral("\n"))});
    QCOMPARE(t->text(0, 3), QStringLiteral("ABC"));

    // An edit between the halves of a pair, which the model allows, leaves
    // two lone breaks: what is told, done to the text read before, gives
    // the text read after.
    Iface(text)->editableTextInterface()->insertText(1, QStringLiteral("\n"));
    QString heard = t->text(0, t->characterCount());
    g_told.clear();
    m_window->RunOnModel([this] {
        m_dialog->PersonSelect(IDC_TEXT, 2, 2);
        m_dialog->PersonType(u'x');
    });
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("A\rx\nBC"));
    for (const Told& e : g_told) {
        if (e.object != text) continue;
        if (e.type == QAccessible::TextInserted) heard.insert(e.position, e.text);
        if (e.type == QAccessible::TextRemoved || e.type == QAccessible::TextUpdated) {
            const QStringList parts = e.text.split(QLatin1Char('>'));
            QCOMPARE(heard.mid(e.position, parts[0].size()), parts[0]);
            heard.replace(e.position, parts[0].size(), e.type == QAccessible::TextUpdated ? parts[1] : QString());
        }
    }
    QCOMPARE(heard, QStringLiteral("A\nx\nBC"));
    QCOMPARE(t->text(0, t->characterCount()), heard);
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
