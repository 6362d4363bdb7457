// Where the main window stands on an X11 screen: expanded near the bottom
// of the screen, it moves up until it ends at the screen's available area;
// the dialog's rectangle follows it.
#include <QScreen>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"
#include "qt/window/ScreenPlacement.h"

using qtfront::DialogWindow;

// Each case opens a fresh main window in init and drops it in cleanup, so every case starts from
// the same collapsed window at a place it chooses with MoveTo.
class ScreenPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::SetDesktop(&m_desktop); }
    void init() { OpenFreshMainWindow(m_desktop, m_dialog, m_window); }
    void cleanup();

    void expandingNearTheBottomMovesTheWindowUp();
    void expandingWithRoomLeavesTheWindowWhereItIs();

private:
    void MoveTo(int x, int y);

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void ScreenPlacementTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

// Moves the dialog's window and keeps its size. Touch and Sync then carry the new rectangle to the
// Qt window. QTRY_COMPARE retries until the window reports the point, because the move need not
// take effect at once.
void ScreenPlacementTest::MoveTo(int x, int y) {
    const platform::Rect r = m_dialog->GetWindowRect();
    m_dialog->MoveWindow(x, y, r.Width(), r.Height(), platform::FALSE);
    m_dialog->Touch();
    m_window->Sync();
    QTRY_COMPARE(m_window->geometry().topLeft(), QPoint(x, y));
}

void ScreenPlacementTest::expandingNearTheBottomMovesTheWindowUp() {
    // The case only holds where the windows place themselves, so this is checked before anything
    // moves.
    QVERIFY(qtfront::WindowsPlaceThemselves());
    const QRect area = m_window->screen()->availableGeometry();
    // Puts the collapsed window's bottom about 10 pixels above the area's bottom. For example,
    // with an area bottom of 1000 and a height of 262, y is 728, so the expanded window cannot fit
    // below where it stands.
    MoveTo(area.left() + 40, area.bottom() - m_window->height() - 10);
    QTest::mouseClick(m_window->ControlWidget(IDC_ENCODING_PANEL), Qt::LeftButton);
    // The dialog's rectangle after the click is the expanded size the window must take.
    const platform::Rect full = m_dialog->GetWindowRect();
    QCOMPARE(m_window->height(), full.Height());
    QTRY_VERIFY(area.contains(m_window->frameGeometry()));
    // Up by what was needed only, and the dialog knows where it is.
    QCOMPARE(m_window->frameGeometry().bottom(), area.bottom());
    QCOMPARE(m_window->geometry().left(), area.left() + 40);
    // After the move up, the dialog's own rectangle starts where the window now stands, not where
    // MoveTo put it.
    QCOMPARE(QPoint(full.left, full.top), m_window->geometry().topLeft());
}

void ScreenPlacementTest::expandingWithRoomLeavesTheWindowWhereItIs() {
    const QRect area = m_window->screen()->availableGeometry();
    // Twenty pixels below the area's top leaves room below for the expanded height.
    MoveTo(area.left() + 40, area.top() + 20);
    QTest::mouseClick(m_window->ControlWidget(IDC_ENCODING_PANEL), Qt::LeftButton);
    // Waits for the panel to open; a height over 300 is taken as the sign that it has.
    QTRY_VERIFY(m_window->height() > 300);
    QCOMPARE(m_window->geometry().topLeft(), QPoint(area.left() + 40, area.top() + 20));
}

QTEST_MAIN(ScreenPlacementTest)
#include "ScreenPlacementTest.moc"
