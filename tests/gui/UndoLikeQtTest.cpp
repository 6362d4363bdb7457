// Undo and redo in the real window against Qt's own boxes: the same keys
// into one of our boxes and into a plain QPlainTextEdit (QLineEdit for a
// one-line box) give the same text after every key. The panel's text box
// and the decimal box are used: their handlers leave what is typed alone.
//
// Where the two Qt boxes disagree, ours follows the rule a person expects
// and the cases stay out of the other box's table: QPlainTextEdit joins the
// characters typed after a paste, or typed after moving away and back, to
// the step before; QLineEdit joins typing to the removal of a selection
// just before it.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ContextMenu.h"
#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;

class UndoLikeQtTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::SetDesktop(&m_desktop); }
    void init();
    void cleanup();

    void textBoxUndoesAsQPlainTextEdit_data();
    void textBoxUndoesAsQPlainTextEdit();
    void decimalBoxUndoesAsQLineEdit_data();
    void decimalBoxUndoesAsQLineEdit();
    void contextMenuUndoesAndRedoesTheSameSteps();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Model(int id) const {
        return QString::fromStdU16String(m_dialog->GetDlgItemText(id)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // Runs `ops` (space-separated) into both boxes and compares after each.
    void Compare(int id, QWidget* ours, QWidget* theirs, const std::function<QString()>& theirText);
    void FromMenu(QWidget* target, const QString& item);

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void UndoLikeQtTest::init() {
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
}

void UndoLikeQtTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

namespace {

// One key or more: "t:text" types, "P:text" pastes; L R H E are Left, Right,
// Home and End, S is Shift+Left, A Ctrl+A, B Backspace, D Delete,
// X Ctrl+X, Z Ctrl+Z and Y Ctrl+Shift+Z.
void Press(QWidget* w, const QString& op) {
    const QString arg = op.mid(2);
    switch (op[0].toLatin1()) {
        case 't': QTest::keyClicks(w, arg); break;
        case 'P':
            QGuiApplication::clipboard()->setText(arg);
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            break;
        case 'L': QTest::keyClick(w, Qt::Key_Left); break;
        case 'R': QTest::keyClick(w, Qt::Key_Right); break;
        case 'H': QTest::keyClick(w, Qt::Key_Home); break;
        case 'E': QTest::keyClick(w, Qt::Key_End); break;
        case 'S': QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier); break;
        case 'A': QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier); break;
        case 'B': QTest::keyClick(w, Qt::Key_Backspace); break;
        case 'D': QTest::keyClick(w, Qt::Key_Delete); break;
        case 'X': QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier); break;
        case 'Z': QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); break;
        case 'Y': QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); break;
        default: QFAIL(qPrintable("unknown op " + op));
    }
}

}  // namespace

void UndoLikeQtTest::Compare(int id, QWidget* ours, QWidget* theirs, const std::function<QString()>& theirText) {
    QFETCH(QString, ops);
    QString done;
    for (const QString& op : ops.split(' ', Qt::SkipEmptyParts)) {
        Press(ours, op);
        Press(theirs, op);
        done += ' ' + op;
        QVERIFY2(Model(id) == theirText(), qPrintable(done + ": \"" + Model(id) + "\" vs \"" + theirText() + "\""));
    }
}

void UndoLikeQtTest::textBoxUndoesAsQPlainTextEdit_data() {
    QTest::addColumn<QString>("ops");
    QTest::newRow("a run of typing") << "t:abc Z Z Y Y";
    QTest::newRow("typing over a selection") << "P:0123456789 A t:hello Z Z Y Y";
    QTest::newRow("typing after a move") << "t:ab L t:c Z Z Y Y";
    QTest::newRow("backspaces") << "t:abc B B Z Z Y";
    QTest::newRow("deletes") << "t:abcd H D D Z Z Y";
    QTest::newRow("typing over a shift selection") << "t:abcd S S t:xy Z Z Y";
    QTest::newRow("delete a selection, then type") << "t:abcd S S D t:x Z Z Z Y Y";
    QTest::newRow("cut, then type") << "t:abcd S X t:x Z Z Z Y";
    QTest::newRow("an edit forgets the redo") << "t:abc Z t:x Y Z Z";
    QTest::newRow("typing after backspace") << "t:abc B t:x Z Z Z Y Y Y";
}

void UndoLikeQtTest::textBoxUndoesAsQPlainTextEdit() {
    QPlainTextEdit theirs;
    theirs.show();
    QWidget* ours = W(IDC_TEXT);
    QTest::mouseClick(ours, Qt::LeftButton);
    QCOMPARE(m_dialog->GetFocusId(), IDC_TEXT);
    Compare(IDC_TEXT, ours, &theirs, [&] { return theirs.toPlainText(); });
}

void UndoLikeQtTest::decimalBoxUndoesAsQLineEdit_data() {
    QTest::addColumn<QString>("ops");
    QTest::newRow("a run of typing") << "A t:123 Z Z Y Y";
    QTest::newRow("typing over a selection") << "A P:98765 A t:12 Z Z Z Y Y Y";
    QTest::newRow("typing after moving away and back") << "A t:12 L R t:3 Z Z Y Y";
    QTest::newRow("typing after a move") << "A t:12 L t:3 Z Z Y";
    QTest::newRow("backspaces") << "A t:123 B B Z Z Y";
    QTest::newRow("deletes") << "A t:1234 H D D Z Z Y";
    QTest::newRow("typing after a paste") << "A t:12 P:345 t:67 Z Z Z Y Y";
    QTest::newRow("an edit forgets the redo") << "A t:123 Z t:4 Y Z Z";
    QTest::newRow("typing after backspace") << "A t:123 B t:4 Z Z Z Y";
}

void UndoLikeQtTest::decimalBoxUndoesAsQLineEdit() {
    QLineEdit theirs(Model(IDC_DEC));
    theirs.show();
    auto* ours = qobject_cast<QLineEdit*>(W(IDC_DEC));
    QTest::mouseClick(ours, Qt::LeftButton);
    QCOMPARE(m_dialog->GetFocusId(), IDC_DEC);
    Compare(IDC_DEC, ours, &theirs, [&] { return theirs.text(); });
}

void UndoLikeQtTest::FromMenu(QWidget* target, const QString& item) {
    bool chosen = false;
    QVERIFY(WithContextMenu(target, [&](QMenu* menu) { chosen = ChooseItem(menu, item); }));
    QVERIFY2(chosen, qPrintable(item));
}

void UndoLikeQtTest::contextMenuUndoesAndRedoesTheSameSteps() {
    QWidget* box = W(IDC_TEXT);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Backspace);
    const QString undo = QString::fromUtf8("撤销(&U)");
    const QString redo = QString::fromUtf8("重做(&R)");
    FromMenu(box, undo);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("abc"));
    FromMenu(box, undo);
    QCOMPARE(Model(IDC_TEXT), QString());
    FromMenu(box, redo);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Model(IDC_TEXT), QString());
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    FromMenu(box, redo);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("ab"));
    // The code units followed.
    QCOMPARE(Model(IDC_UNICODE), QStringLiteral("0061,  0062,  "));
}

QTEST_MAIN(UndoLikeQtTest)
#include "UndoLikeQtTest.moc"
