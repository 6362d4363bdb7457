// The front end shows any dialog of the platform layer: a small dialog of its
// own here, with a multi-line box, radio buttons, a check box, a push button
// and dropped files, driven by real key, mouse and drop events.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <vector>

#include "platform/CDialogEx.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using namespace platform;
using qtfront::DialogWindow;

namespace {

// Control ids shared by the template below and the tests, which look widgets up with
// ControlWidget.
enum { kEdit = 10, kNotes = 11, kCheck = 12, kRadioA = 13, kRadioB = 14, kButton = 15 };

// Sizes are in dialog units, turned into pixels through the font's base units (see
// layoutFollowsTheBaseUnits). Statics and the group box get id -1 because no test looks them up.
// kGroupStart on "One" opens the radio group that "Two" joins. The check box starts a group of its
// own.
DialogTemplate SmallTemplate() {
    DialogTemplate t{500, u"Small", 200, 120, u"MS Shell Dlg", 9, {}, true};
    t.controls = {
        {kEdit, ControlKind::Edit, u"", 10, 10, 80, 12, uint32_t(kBorder) | kTabStop},
        {kNotes, ControlKind::MultiLineEdit, u"", 10, 30, 80, 40, uint32_t(kBorder) | kTabStop | kWantReturn},
        {-1, ControlKind::Static, u"A && B", 100, 10, 60, 10, kNoStyle},
        {-1, ControlKind::GroupBox, u"Pick", 100, 25, 90, 40, uint32_t(kCentred)},
        {kRadioA, ControlKind::AutoRadioButton, u"One", 105, 35, 40, 10, uint32_t(kGroupStart)},
        {kRadioB, ControlKind::AutoRadioButton, u"Two", 105, 48, 40, 10, kNoStyle},
        {kCheck, ControlKind::AutoCheckBox, u"Check", 150, 35, 35, 10, uint32_t(kTabStop) | kGroupStart},
        {kButton, ControlKind::PushButton, u"Go", 10, 90, 40, 14, uint32_t(kTabStop)},
    };
    return t;
}

// Records what reaches the model, so the tests can check it against what the widgets show.
class SmallDialog : public CDialogEx {
public:
    SmallDialog() : CDialogEx(SmallTemplate()) {}

    // Only BN_CLICKED is recorded, one entry per click, in order, so a repeated click shows up
    // twice.
    BOOL OnCommand(int id, int code) override {
        if (code == BN_CLICKED) clicks.push_back(id);
        return TRUE;
    }
    // Keeps only the latest drop. A later drop overwrites the paths, point and client-area flag.
    void OnDropFiles(const std::vector<std::u16string>& paths, int x, int y, bool inClientArea) override {
        dropped = paths;
        dropPoint = QPoint(x, y);
        droppedInClientArea = inClientArea;
    }

    std::vector<int> clicks;
    std::vector<std::u16string> dropped;
    QPoint dropPoint;
    bool droppedInClientArea = false;
};

}  // namespace

class GenericDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The desktop is set before any window opens.
    void initTestCase() { SetDesktop(&m_desktop); }
    void init();
    void cleanup();

    void layoutFollowsTheBaseUnits();
    void multiLineBoxKeepsPlatformLineBreaks();
    void radioAndCheckStatesBelongToTheModel();
    void releaseOutsideAButtonIsNoClick();
    void droppedFilesReachTheDialog();
    void droppedTextGoesIntoTheBoxThroughTheModel();
    void closeBoxEndsTheModalRun();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }

    // A member, so it outlives every window opened in a test.
    qtfront::QtDesktop m_desktop;
    std::unique_ptr<SmallDialog> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

// Waiting until the window is active lets focus checks and key events sent to its widgets take
// effect.
void GenericDialogTest::init() {
    m_dialog = std::make_unique<SmallDialog>();
    m_window = m_desktop.Open(*m_dialog);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// The window goes first, so it never outlives the dialog it was opened for.
void GenericDialogTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

// The vertical base unit is the font's height. The horizontal unit is the average width of the 52
// letters, allowed to differ by up to half a pixel per letter (26 in all). Dialog units become
// pixels as x·bx/4 and y·by/8.
void GenericDialogTest::layoutFollowsTheBaseUnits() {
    const int bx = m_dialog->BaseUnitX();
    const int by = m_dialog->BaseUnitY();
    // The base units are those of the font the window shows.
    const QFontMetrics metrics(m_window->font());
    QCOMPARE(by, metrics.height());
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    QVERIFY(qAbs(bx * 52 - letters) <= 26);
    QCOMPARE(m_window->size(), QSize(qRound(200 * bx / 4.0), qRound(120 * by / 8.0)));
    // The edges are rounded, not the size. With by = 14, the top is round(157.5) = 158 and the
    // bottom is round(182) = 182, so the height is 24, where rounding 14 units alone would give
    // 25.
    QCOMPARE(W(kButton)->geometry(), QRect(qRound(10 * bx / 4.0), qRound(90 * by / 8.0),
                                           qRound(50 * bx / 4.0) - qRound(10 * bx / 4.0),
                                           qRound(104 * by / 8.0) - qRound(90 * by / 8.0)));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Small"));
    // The dialog chose the focus: its first tab stop.
    QCOMPARE(QApplication::focusWidget(), W(kEdit));
}

void GenericDialogTest::multiLineBoxKeepsPlatformLineBreaks() {
    auto* notes = qobject_cast<qtfront::PlainTextBox*>(W(kNotes));
    QVERIFY(notes);
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    QCOMPARE(m_dialog->GetFocusId(), kNotes);
    QTest::keyClicks(notes, QStringLiteral("ab"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("cd"));
    // The model keeps the platform pair, 6 units, while the box shows "\n", 5 units, with its
    // caret at the shown end, 5.
    QCOMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(kNotes)), QStringLiteral("ab\r\ncd"));
    QCOMPARE(notes->Text(), QStringLiteral("ab\ncd"));
    QCOMPARE(notes->Position(), 5);

    // A click before "c" puts the model's caret after the "\r\n".
    const QRect second = notes->CaretRectAt(3);
    QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, QPoint(second.left() + 1, second.center().y()));
    QCOMPARE(m_dialog->GetDlgItem(kNotes)->Caret(), 4);
    QTest::keyClicks(notes, QStringLiteral("X"));
    QCOMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(kNotes)), QStringLiteral("ab\r\nXcd"));
    QCOMPARE(notes->Text(), QStringLiteral("ab\nXcd"));
    // "X" goes in at model position 4, and the box's caret ends after it at shown position 4.
    QCOMPARE(notes->Position(), 4);
}

void GenericDialogTest::radioAndCheckStatesBelongToTheModel() {
    auto* one = qobject_cast<QRadioButton*>(W(kRadioA));
    auto* two = qobject_cast<QRadioButton*>(W(kRadioB));
    QTest::mouseClick(one, Qt::LeftButton);
    QVERIFY(one->isChecked());
    QTest::mouseClick(two, Qt::LeftButton);
    QVERIFY(two->isChecked());
    QVERIFY(!one->isChecked());
    // Clicking a checked radio leaves it checked, whatever Qt's button does.
    QTest::mouseClick(two, Qt::LeftButton);
    QVERIFY(two->isChecked());
    QCOMPARE(m_dialog->IsDlgButtonChecked(kRadioB), UINT(BST_CHECKED));

    auto* check = qobject_cast<QCheckBox*>(W(kCheck));
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(check->isChecked());
    QCOMPARE(QApplication::focusWidget(), check);
    // Space on the focused check box toggles it through the model.
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(!check->isChecked());
    QCOMPARE(m_dialog->IsDlgButtonChecked(kCheck), UINT(BST_UNCHECKED));
    // Five clicks reach the model: both radio clicks, the repeat on "Two", the mouse click on the
    // check box and the Space press.
    QCOMPARE(m_dialog->clicks, (std::vector<int>{kRadioA, kRadioB, kRadioB, kCheck, kCheck}));
}

void GenericDialogTest::releaseOutsideAButtonIsNoClick() {
    auto* go = W(kButton);
    QTest::mousePress(go, Qt::LeftButton);
    // Pressing inside and releasing 20 pixels right of the button sends no click, though the press
    // already gave the button focus.
    QTest::mouseRelease(go, Qt::LeftButton, {}, QPoint(go->width() + 20, go->height() / 2));
    QVERIFY(m_dialog->clicks.empty());
    QCOMPARE(m_dialog->GetFocusId(), kButton);
    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(m_dialog->clicks, std::vector<int>{kButton});
}

void GenericDialogTest::droppedFilesReachTheDialog() {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/b"))});
    QWidget* target = W(kEdit);
    const QPoint at(5, 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    // The drop point is given in the edit's coordinates and reaches the dialog mapped into the
    // window's.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(m_dialog->dropped.size(), std::size_t(2));
    QCOMPARE(QString::fromStdU16String(m_dialog->dropped[0]), QStringLiteral("/tmp/a.txt"));
    QCOMPARE(m_dialog->dropPoint, target->mapTo(m_window.get(), at));
    QVERIFY(m_dialog->droppedInClientArea);
    // The edit box did not take the paths as text.
    QCOMPARE(qobject_cast<QLineEdit*>(target)->text(), QString());
}

void GenericDialogTest::droppedTextGoesIntoTheBoxThroughTheModel() {
    auto* notes = qobject_cast<qtfront::PlainTextBox*>(W(kNotes));
    // Sync makes the box show "ab" before the drop point is measured from its caret rectangle.
    m_dialog->SetDlgItemText(kNotes, u"ab");
    m_window->Sync();
    QMimeData data;
    data.setText(QStringLiteral("x\ny"));
    // Dropped between "a" and "b".
    const QPoint at = notes->CaretRectAt(1).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(notes->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(notes->viewport(), &drop);
    // QTRY allows the text to reach the model after the drop event returns. The dropped "\n" is
    // stored as "\r\n", and the model caret 5 sits after "y".
    QTRY_COMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(kNotes)), QStringLiteral("ax\r\nyb"));
    QCOMPARE(notes->Text(), QStringLiteral("ax\nyb"));
    QCOMPARE(m_dialog->GetFocusId(), kNotes);
    QCOMPARE(m_dialog->GetDlgItem(kNotes)->Caret(), 5);
    // Dropped text does not count as a file drop.
    QVERIFY(m_dialog->dropped.empty());
}

void GenericDialogTest::closeBoxEndsTheModalRun() {
    // Closing the member window first means the modal dialog opens over no other window.
    m_window.reset();
    SmallDialog modal;
    int result = 0;
    bool shown = false;
    bool blocksOthers = true;
    // The zero timer fires inside RunModal's event loop. If the window is not up by then, shown
    // stays false and the test fails instead of waiting forever.
    QTimer::singleShot(0, this, [&] {
        DialogWindow* window = qtfront::QtDesktop::WindowOf(modal);
        if (!window) return;
        shown = true;
        blocksOthers = window->isModal();
        // Closing the window as its close box does ends the modal run with IDCANCEL and removes
        // the dialog's window.
        window->close();
    });
    result = m_desktop.RunModal(modal);
    QVERIFY(shown);
    // Opened over no other window, it has none to block: a desktop told it
    // is modal would keep it above every other program's window.
    QVERIFY(!blocksOthers);
    QCOMPARE(result, IDCANCEL);
    QVERIFY(modal.IsEnded());
    QVERIFY(!qtfront::QtDesktop::WindowOf(modal));
}

QTEST_MAIN(GenericDialogTest)
#include "GenericDialogTest.moc"
