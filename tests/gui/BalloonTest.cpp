// Warning balloons on the real main window: a click on the balloon goes on
// to the control under it, a click on its message only closes it, and near
// the bottom of the screen it opens above its box, whole.
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/views/Balloon.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;

class BalloonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::SetDesktop(&m_desktop); }
    void init() { OpenFreshMainWindow(m_desktop, m_dialog, m_window); }
    void cleanup();

    void clickOnTheBalloonReachesTheControlUnderIt_data();
    void clickOnTheBalloonReachesTheControlUnderIt();
    void balloonAtTheScreensBottomOpensAboveItsBox();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Model(int id) const { return QString::fromStdU16String(m_dialog->GetDlgItemText(id)); }
    void TypeInto(int id, const QString& text);
    // Register 0x1, operand 0x2, "-": the subtraction is refused with a
    // balloon on the operand's hex box.
    const qtfront::Balloon* RefuseASubtraction();

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void BalloonTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void BalloonTest::TypeInto(int id, const QString& text) {
    QTest::mouseClick(W(id), Qt::LeftButton);
    QTest::keyClick(W(id), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W(id), text);
}

const qtfront::Balloon* BalloonTest::RefuseASubtraction() {
    TypeInto(IDC_HEX, QStringLiteral("0x1"));
    TypeInto(IDC_OPERAND_HEX, QStringLiteral("0x2"));
    QTest::mouseClick(W(IDC_SUBTRACT), Qt::LeftButton);
    const qtfront::Balloon* balloon = m_window->LastBalloon();
    return balloon && balloon->isVisible() ? balloon : nullptr;
}

// Any click on the balloon closes it and reaches the control under the
// pointer: on its title row as on its message, nothing a person clicks is lost.
void BalloonTest::clickOnTheBalloonReachesTheControlUnderIt_data() {
    QTest::addColumn<bool>("onMessage");
    QTest::newRow("off the message") << false;
    QTest::newRow("on the message") << true;
}

void BalloonTest::clickOnTheBalloonReachesTheControlUnderIt() {
    QFETCH(bool, onMessage);
    const qtfront::Balloon* balloon = RefuseASubtraction();
    QVERIFY(balloon);
    QCOMPARE(Model(IDC_HEX), QStringLiteral("0x1"));
    // A point of the balloon, on or off its message, over a control that
    // takes clicks.
    const QRect message = balloon->findChildren<QLabel*>().last()->geometry();
    QWidget* target = nullptr;
    QPoint at;
    for (int y = 1; y < balloon->height() - 1 && !target; y += 2)
        for (int x = 1; x < balloon->width() - 1 && !target; x += 2) {
            const bool inMessage = message.adjusted(2, 2, -2, -2).contains(x, y);
            const bool nearMessage = message.adjusted(-2, -2, 2, 2).contains(x, y);
            if (onMessage ? !inMessage : nearMessage) continue;
            QWidget* under = m_window->childAt(m_window->mapFromGlobal(balloon->mapToGlobal(QPoint(x, y))));
            for (int id : {IDC_AND, IDC_OPERAND_DEC, IDC_OPERAND_HEX})
                if (under && under == W(id)) {
                    target = under;
                    at = QPoint(x, y);
                }
        }
    QVERIFY2(target, "the balloon covers none of the controls it is expected over");
    QTest::mouseClick(const_cast<qtfront::Balloon*>(balloon), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!balloon->isVisible());
    if (target == W(IDC_AND)) QCOMPARE(Model(IDC_HEX), QStringLiteral("0x0"));  // 0x1 & 0x2
    else QCOMPARE(m_dialog->GetFocusId(), target == W(IDC_OPERAND_DEC) ? IDC_OPERAND_DEC : IDC_OPERAND_HEX);
}

void BalloonTest::balloonAtTheScreensBottomOpensAboveItsBox() {
    const QRect area = m_window->screen()->availableGeometry();
    const QRect box(W(IDC_OPERAND_HEX)->mapTo(m_window.get(), QPoint(0, 0)), W(IDC_OPERAND_HEX)->size());
    // The box's lower edge a few pixels above the screen's.
    const platform::Rect r = m_dialog->GetWindowRect();
    m_dialog->MoveWindow(r.left, area.bottom() - box.bottom() - 4, r.Width(), r.Height(), platform::FALSE);
    m_dialog->Touch();
    m_window->Sync();
    QTRY_COMPARE(m_window->geometry().top(), area.bottom() - box.bottom() - 4);
    const qtfront::Balloon* balloon = RefuseASubtraction();
    QVERIFY(balloon);
    QVERIFY2(area.contains(balloon->geometry()), "the balloon runs off the screen");
    QVERIFY(balloon->geometry().bottom() <= W(IDC_OPERAND_HEX)->mapToGlobal(QPoint(0, 0)).y());
}

QTEST_MAIN(BalloonTest)
#include "BalloonTest.moc"
