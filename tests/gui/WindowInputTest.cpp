// The main window as a person uses it, with real key and mouse events: the
// balloons give way, only the focused box shows its selection and caret, the
// keyboard focus shows on push buttons and moves the default look with it,
// Tab reaches every radio and only what the window shows, edit boxes have
// their own menu, a click that closes a menu reaches the control under
// it, and the window tells the desktop it has a
// fixed size.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

#include "ContextMenu.h"
#include "FreshMainWindow.h"
#include "WindowPicture.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "qt/views/Balloon.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;

namespace {

// Pixels of a widget near the selection colour.
int HighlightPixels(QWidget* widget) {
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - highlight.red()) + qAbs(c.green() - highlight.green()) +
                    qAbs(c.blue() - highlight.blue()) < 60)
                ++count;
        }
    return count;
}

QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

}  // namespace

class WindowInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::SetDesktop(&m_desktop); }
    void init();
    void cleanup();

    void balloonGivesWayToAClickAndTheNextInput();
    void onlyTheFocusedBoxShowsItsSelectionAndCaret();
    void keyboardFocusShowsOnPushButtonsAndTakesTheDefaultLook();
    void tabWalksWhatTheWindowShowsInTemplateOrder();
    void tabReachesEveryRadioAndSpaceChecks();
    void editBoxMenuGoesThroughTheModel();
    void otherControlsKeepTheSystemMenu();
    void clickThatClosesAMenuReachesTheControl();
    void windowAnnouncesAFixedSizeWithoutMaximise();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Shown(int id) const { return qobject_cast<QLineEdit*>(W(id))->text(); }
    // Opens the context menu of a widget, lets `look` see it, and chooses
    // the item with this text (none: closes the menu).
    void FromMenu(QWidget* target, const QString& item, const std::function<void(QMenu*)>& look = {});
    // The model's focus at each Tab (or Shift+Tab) from the hex box until
    // it is back there; empty when a step's focus was not where the window
    // shows it.
    QList<int> TabWalk(Qt::Key key);
    qtfront::Balloon* ShownBalloon() const { return const_cast<qtfront::Balloon*>(m_window->LastBalloon()); }

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void WindowInputTest::init() { OpenFreshMainWindow(m_desktop, m_dialog, m_window); }

void WindowInputTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void WindowInputTest::FromMenu(QWidget* target, const QString& item, const std::function<void(QMenu*)>& look) {
    QVERIFY(WithContextMenu(target, [&](QMenu* menu) {
        if (look) look(menu);
        ChooseItem(menu, item);
    }));
}

void WindowInputTest::balloonGivesWayToAClickAndTheNextInput() {
    QTest::mouseClick(W(IDC_RANGE_START), Qt::LeftButton);
    QTest::keyClicks(W(IDC_RANGE_START), QStringLiteral("64"));
    qtfront::Balloon* balloon = ShownBalloon();
    QVERIFY(balloon && balloon->isVisible());
    QCOMPARE(balloon->Text(), QStringLiteral("起始位置不能大于63！"));
    // One line, not broken in the middle of the phrase.
    for (const QLabel* label : balloon->findChildren<QLabel*>())
        if (label->text() == balloon->Text()) QVERIFY(label->height() < 2 * label->fontMetrics().height());
    // It leaves the buttons under the range boxes alone.
    for (int id : {IDC_SET_ZEROS, IDC_SET_ONES, IDC_INVERT, IDC_PUT_BITS})
        QVERIFY2(!balloon->geometry().intersects(GlobalRect(W(id))), qPrintable(QString::number(id)));

    // A click on it closes it and changes nothing else.
    QTest::mouseClick(balloon, Qt::LeftButton);
    QVERIFY(!balloon->isVisible());
    QCOMPARE(Shown(IDC_RANGE_START), QStringLiteral("64"));

    // Shown again, it goes at the next click elsewhere, and the click acts.
    QTest::keyClick(W(IDC_RANGE_START), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W(IDC_RANGE_START), QStringLiteral("70"));
    QVERIFY(balloon->isVisible());
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QVERIFY(!balloon->isVisible());
    QCOMPARE(m_dialog->IsDlgButtonChecked(IDC_ENCODING_PANEL), platform::UINT(platform::BST_CHECKED));
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
}

void WindowInputTest::onlyTheFocusedBoxShowsItsSelectionAndCaret() {
    QWidget* cell7 = W(kBitCellIds[7]);
    QTest::mouseClick(cell7, Qt::LeftButton);
    QTest::keyClick(cell7, Qt::Key_Up);
    QCOMPARE(qobject_cast<QLineEdit*>(cell7)->selectedText(), QStringLiteral("1"));
    QVERIFY(HighlightPixels(cell7) > 0);
    QTest::keyClick(cell7, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), W(kBitCellIds[8]));
    // The cell keeps its selection, unseen.
    QCOMPARE(qobject_cast<QLineEdit*>(cell7)->selectedText(), QStringLiteral("1"));
    QCOMPARE(HighlightPixels(cell7), 0);

    // Clicked through, the cells each select their digit in turn; those
    // left behind look as they did before. Bits 0 to 6 hold "0" now.
    QList<QImage> before;
    for (int bit = 0; bit <= 4; ++bit) before << W(kBitCellIds[bit])->grab().toImage();
    for (int bit = 0; bit <= 5; ++bit) QTest::mouseClick(W(kBitCellIds[bit]), Qt::LeftButton);
    for (int bit = 0; bit <= 4; ++bit) QCOMPARE(W(kBitCellIds[bit])->grab().toImage(), before[bit]);

    // A blank cell left behind shows no caret: nothing but its face.
    QWidget* cell40 = W(kBitCellIds[40]);
    QTest::mouseClick(cell40, Qt::LeftButton);
    QTest::mouseClick(W(kBitCellIds[41]), Qt::LeftButton);
    const QImage face = cell40->grab().toImage();
    const QRect inside = QRect(QPoint(0, 0), cell40->size()).adjusted(3, 3, -3, -3);
    const qreal ratio = face.devicePixelRatio();
    const QColor first = face.pixelColor(int(inside.left() * ratio), int(inside.top() * ratio));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            QCOMPARE(face.pixelColor(int(x * ratio), int(y * ratio)), first);

    // The same for a multi-line box.
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    auto* text = qobject_cast<qtfront::PlainTextBox*>(W(IDC_TEXT));
    QTRY_VERIFY(!text->visibleRegion().isEmpty());
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    QTest::keyClicks(text, QStringLiteral("abc"));
    QTest::keyClick(text, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(HighlightPixels(text) > 0);
    QTest::mouseClick(W(IDC_HEX), Qt::LeftButton);
    QCOMPARE(HighlightPixels(text), 0);
}

void WindowInputTest::keyboardFocusShowsOnPushButtonsAndTakesTheDefaultLook() {
    auto* help = qobject_cast<QPushButton*>(W(IDC_HELP_BUTTON));
    auto* andButton = qobject_cast<QPushButton*>(W(IDC_AND));
    QVERIFY(help->isDefault());
    const QImage before = andButton->grab().toImage();

    // From the radio before it, Tab goes on in the template's order.
    QTest::mouseClick(W(IDC_SHIFT_RADIO), Qt::LeftButton);
    QCOMPARE(m_dialog->GetFocusId(), IDC_SHIFT_RADIO);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(m_dialog->GetFocusId(), IDC_AND);
    QCOMPARE(QApplication::focusWidget(), andButton);
    QVERIFY(andButton->isDefault());
    QVERIFY(!help->isDefault());
    QVERIFY(andButton->grab().toImage() != before);
    QVERIFY(m_window->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-keyboard-focus.png")));

    // Backwards from it: the radio again.
    QTest::keyClick(andButton, Qt::Key_Backtab);
    QCOMPARE(m_dialog->GetFocusId(), IDC_SHIFT_RADIO);
    QVERIFY(help->isDefault());
    QVERIFY(!andButton->isDefault());
    QCOMPARE(andButton->grab().toImage(), before);
}

QList<int> WindowInputTest::TabWalk(Qt::Key key) {
    // From the hex box round to it again; each step's focus must be the
    // model's, on a widget the window shows.
    QList<int> visited;
    const int limit = static_cast<int>(m_dialog->Controls().size());
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        const int id = m_dialog->GetFocusId();
        QWidget* focus = QApplication::focusWidget();
        if (focus != W(id) || !focus->isVisible() || !m_window->rect().contains(focus->geometry())) {
            qWarning("step %d: the model's focus %d is not the window's or lies outside it", i, id);
            return {};
        }
        visited << id;
        if (id == IDC_HEX) break;
    }
    return visited;
}

void WindowInputTest::tabWalksWhatTheWindowShowsInTemplateOrder() {
    const QList<int> upperRadios{IDC_LITTLE_ENDIAN, IDC_BIG_ENDIAN, IDC_UNIT16, IDC_UNIT32,
                                 IDC_SHIFT_RADIO,   IDC_UNIT4,      IDC_UNIT1};
    // The panel's stops in template order, its radios all among them.
    const QList<int> panel{IDC_TEXT,       IDC_COPY_TEXT,  IDC_COPY_UNICODE, IDC_UNICODE,       IDC_UNICODE_LITTLE,
                           IDC_UNICODE_BIG, IDC_COPY_ANSI, IDC_ANSI_LITTLE,  IDC_ANSI_BIG,      IDC_MD5,
                           IDC_MD5_32,      IDC_MD5_16,    IDC_COPY_MD5,     IDC_UTF8,          IDC_COPY_UTF8,
                           IDC_ANSI,        IDC_OPEN_MD5_FILE, IDC_CRC,      IDC_COPY_CRC,      IDC_OPEN_CRC_FILE,
                           IDC_CRC32,       IDC_CRC64};
    auto inPanel = [&](const QList<int>& walk) {
        QList<int> found;
        for (int id : walk)
            if (panel.contains(id)) found << id;
        return found;
    };

    // Collapsed: every stop lies inside the window, each radio there is
    // reached once, and nothing of the panel is.
    QVERIFY(m_dialog->IsDlgButtonChecked(IDC_ENCODING_PANEL) == platform::BST_UNCHECKED);
    const QList<int> forward = TabWalk(Qt::Key_Tab);
    QVERIFY(!forward.isEmpty());
    QCOMPARE(forward.last(), IDC_HEX);
    for (int radio : upperRadios) QCOMPARE(forward.count(radio), 1);
    QCOMPARE(inPanel(forward), QList<int>());
    // Shift+Tab: the same stops the other way round.
    QList<int> backward = TabWalk(Qt::Key_Backtab);
    QVERIFY(!backward.isEmpty());
    backward.removeLast();
    std::reverse(backward.begin(), backward.end());
    backward << IDC_HEX;
    QCOMPARE(backward, forward);

    // Expanded: the panel's stops come back, in template order.
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTest::mouseClick(W(IDC_HEX), Qt::LeftButton);
    const QList<int> expanded = TabWalk(Qt::Key_Tab);
    QVERIFY(!expanded.isEmpty());
    QCOMPARE(inPanel(expanded), panel);
    QCOMPARE(expanded.size(), forward.size() + panel.size());
}

void WindowInputTest::tabReachesEveryRadioAndSpaceChecks() {
    auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    };
    // Every radio is a stop, checked or not.
    QTest::mouseClick(W(IDC_LITTLE_ENDIAN), Qt::LeftButton);
    key(Qt::Key_Tab);
    QCOMPARE(m_dialog->GetFocusId(), IDC_BIG_ENDIAN);
    QCOMPARE(QApplication::focusWidget(), W(IDC_BIG_ENDIAN));
    QVERIFY(m_window->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-radio-focus.png")));
    key(Qt::Key_Tab);
    QCOMPARE(m_dialog->GetFocusId(), IDC_UNIT16);
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    QCOMPARE(m_dialog->GetFocusId(), IDC_LITTLE_ENDIAN);
    QCOMPARE(m_dialog->IsDlgButtonChecked(IDC_BIG_ENDIAN), platform::BST_UNCHECKED);

    // Space checks an unchecked radio, and its handler runs: "双字" takes
    // the width from "四字".
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    QCOMPARE(m_dialog->GetFocusId(), IDC_UNIT16);
    key(Qt::Key_Space);
    QCOMPARE(m_dialog->IsDlgButtonChecked(IDC_UNIT16), platform::BST_CHECKED);
    QCOMPARE(m_dialog->IsDlgButtonChecked(IDC_UNIT32), platform::BST_UNCHECKED);
    QVERIFY(qobject_cast<QAbstractButton*>(W(IDC_UNIT16))->isChecked());
    QVERIFY(!qobject_cast<QAbstractButton*>(W(IDC_UNIT32))->isChecked());

    // The dialog's own arrow rule stays: from a radio, Left enters the register.
    key(Qt::Key_Left);
    QCOMPARE(m_dialog->GetFocusId(), kBitCellIds[0]);
}

void WindowInputTest::editBoxMenuGoesThroughTheModel() {
    QGuiApplication::clipboard()->setText(QStringLiteral("31"));
    const QStringList expected{QStringLiteral("撤销(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                               QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除(&D)"),
                               QStringLiteral("全选(&A)")};
    FromMenu(W(IDC_DEC), QStringLiteral("全选(&A)"), [&](QMenu* menu) {
        QStringList items;
        QStringList enabled;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            items << action->text();
            if (action->isEnabled()) enabled << action->text();
        }
        QCOMPARE(items, expected);
        // Nothing to undo, nothing selected in the decimal box yet.
        QCOMPARE(enabled, (QStringList{QStringLiteral("粘贴(&P)"), QStringLiteral("全选(&A)")}));
    });
    // The box took the focus as its menu opened.
    QCOMPARE(m_dialog->GetFocusId(), IDC_DEC);
    QCOMPARE(QApplication::focusWidget(), W(IDC_DEC));
    QCOMPARE(qobject_cast<QLineEdit*>(W(IDC_DEC))->selectedText(), QStringLiteral("0"));

    // Paste runs the box's handler, as typing does.
    FromMenu(W(IDC_DEC), QStringLiteral("粘贴(&P)"));
    QCOMPARE(Shown(IDC_DEC), QStringLiteral("31"));
    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x1f"));

    QGuiApplication::clipboard()->clear();
    FromMenu(W(IDC_DEC), QStringLiteral("全选(&A)"));
    FromMenu(W(IDC_DEC), QStringLiteral("剪切(&T)"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("31"));
    QCOMPARE(Shown(IDC_DEC), QString());
    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x"));
    QCOMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(IDC_HEX)), Shown(IDC_HEX));
}

void WindowInputTest::otherControlsKeepTheSystemMenu() {
    for (int id : {IDC_ADD, 1112}) {
        QStringList items;
        FromMenu(W(id), QString(), [&](QMenu* menu) {
            for (const QAction* action : menu->actions()) items << action->text();
        });
        QCOMPARE(items, QStringList{QStringLiteral("关于 Bitwright(&A)...")});
    }
}

void WindowInputTest::clickThatClosesAMenuReachesTheControl() {
    // The click comes through the window system, as a person's does, so
    // that Qt's handling of an open menu sees it first.
    QWindow* main = m_window->windowHandle();
    QWidget* panel = W(IDC_ENCODING_PANEL);
    QVERIFY(WithContextMenu(W(IDC_DEC), [&](QMenu*) {
        const QPointF at = panel->mapTo(m_window.get(), QPointF(panel->rect().center()));
        const QPointF global = m_window->mapToGlobal(at);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            main, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            main, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    }));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QApplication::processEvents();
    // One click: the check box is ticked once and the panel opens.
    QCOMPARE(m_dialog->IsDlgButtonChecked(IDC_ENCODING_PANEL), platform::UINT(platform::BST_CHECKED));
    QVERIFY(!W(IDC_TEXT)->isHidden());
}

void WindowInputTest::windowAnnouncesAFixedSizeWithoutMaximise() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("window manager hints are X11's");
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(m_window->winId()),
                                          QStringLiteral("_MOTIF_WM_HINTS"), QStringLiteral("WM_NORMAL_HINTS")});
    QVERIFY(xprop.waitForFinished(10000));
    const QString hints = QString::fromUtf8(xprop.readAllStandardOutput());
    const QRegularExpressionMatch motif =
        QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\S* = (\\w+), (\\w+), (\\w+)")).match(hints);
    QVERIFY2(motif.hasMatch(), qPrintable(hints));
    bool ok = false;
    const uint functions = motif.captured(2).toUInt(&ok, 16);
    const uint decorations = motif.captured(3).toUInt(&ok, 16);
    // No resizing (function 2, decoration 4) and no maximising (16, 64).
    QCOMPARE(functions & (2u | 16u), 0u);
    QCOMPARE(decorations & (4u | 64u), 0u);
    QVERIFY(decorations & 32u);  // the minimise box stays
    // In the screen's pixels.
    const qreal ratio = m_window->devicePixelRatioF();
    const QString size =
        QStringLiteral("%1 by %2").arg(qRound(m_window->width() * ratio)).arg(qRound(m_window->height() * ratio));
    QVERIFY2(hints.contains(QStringLiteral("minimum size: ") + size), qPrintable(hints));
    QVERIFY2(hints.contains(QStringLiteral("maximum size: ") + size), qPrintable(hints));
}

QTEST_MAIN(WindowInputTest)
#include "WindowInputTest.moc"
