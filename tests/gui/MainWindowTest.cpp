// The real main window under a display: real key and mouse events go through
// the front end into the dialog model and what the model then holds is what
// the widgets show.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "CodePageGuard.h"
#include "platform/CodePage.h"
#include "qt/desktop/Artwork.h"
#include "qt/views/Balloon.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using platform::Rect;
using qtfront::DialogWindow;

// Every test gets a new main window from init and loses it in cleanup; the helpers read widgets by
// control id, and the model's text through the dialog.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheHexBoxReady();
    void typedHexReachesTheModelAndTheScreen();
    void arrowKeysMoveBetweenCells_data();
    void arrowKeysMoveBetweenCells();
    void upAndDownWriteIntoTheClickedCell();
    void operationLeavesTheHexBoxReadyWithTheResult();
    void encodingCheckBoxSizesTheWindow();
    void pictureAndIconAreWholeAfterTheFirstFrame();
    void refusedDecimalShowsABalloonUntilTheNextKey();
    void clipboardKeysGoThroughTheModel();
    void inputMethodTextGoesThroughTheModel();
    void contextMenuOpensTheAboutBox();
    void panelShowsTypedTextInEveryForm();
    void panelScrollsToTheEndButTheTypedBoxKeepsItsCaret();
    void inputMethodTextReachesTheTextBox();
    void fileDialogShowsItsColumnsWhole();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Shown(int id) const { return qobject_cast<QLineEdit*>(W(id))->text(); }
    // Bit n's cell is the widget for kBitCellIds[n], from 0 to 63.
    QWidget* Cell(int bit) const { return W(kBitCellIds[static_cast<std::size_t>(bit)]); }
    QString CellShown(int bit) const { return qobject_cast<QLineEdit*>(Cell(bit))->text(); }
    // Every single-line box shows exactly its control's text in the model.
    void VerifyScreenShowsModel() const;
    qtfront::PlainTextBox* Box(int id) const { return qobject_cast<qtfront::PlainTextBox*>(W(id)); }
    QString BoxShown(int id) const { return Box(id)->Text(); }
    QString Model(int id) const { return QString::fromStdU16String(m_dialog->GetDlgItemText(id)); }
    // Ticks the panel's check box and clicks into the text box.
    void OpenPanel();

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

// The desktop is installed once, before any window is opened.
void MainWindowTest::initTestCase() { platform::SetDesktop(&m_desktop); }

void MainWindowTest::init() { OpenFreshMainWindow(m_desktop, m_dialog, m_window); }

// The window was opened on the dialog, so it is destroyed first.
void MainWindowTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void MainWindowTest::VerifyScreenShowsModel() const {
    for (const auto& control : m_dialog->Controls()) {
        // Only Edit controls are compared, and each is read as a QLineEdit.
        if (control->Kind() != platform::ControlKind::Edit) continue;
        QCOMPARE(qobject_cast<QLineEdit*>(W(control->GetDlgCtrlID()))->text(),
                 QString::fromStdU16String(control->GetWindowText()));
    }
    // The widget with keyboard focus must be the one the model names as focused.
    QCOMPARE(QApplication::focusWidget(), W(m_dialog->GetFocusId()));
}

void MainWindowTest::startsWithTheHexBoxReady() {
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Bitwright  v1.8.3.1"));
    auto* hex = qobject_cast<QLineEdit*>(W(IDC_HEX));
    QCOMPARE(hex->text(), QStringLiteral("0x0"));
    // The caret stands at 3, the end of "0x0", with nothing selected.
    QCOMPARE(hex->cursorPosition(), 3);
    QVERIFY(!hex->hasSelectedText());
    QCOMPARE(Shown(IDC_DEC), QStringLiteral("0"));
    for (int bit = 0; bit < 64; ++bit) QCOMPARE(CellShown(bit), QString());
    // The controls sit at their template positions in the dialog's units.
    const Rect cell = m_dialog->MapDialogRect({347, 46, 357, 58});
    // The template rectangle is left, top, right, bottom in dialog units; MapDialogRect turns it
    // into pixels, so cell 0 is 10 units wide and 12 tall before scaling.
    QCOMPARE(Cell(0)->geometry(), QRect(cell.left, cell.top, cell.Width(), cell.Height()));

    // The screenshot is a by-product; a failed save fails the test.
    const QString shot = QStringLiteral(BW_SCREENSHOT_DIR "/gui-main-window.png");
    QVERIFY2(m_window->grab().save(shot), qPrintable(shot));
}

void MainWindowTest::typedHexReachesTheModelAndTheScreen() {
    // The keys go into a hex box showing "0x0" with its caret at the end, so it reads 0x0ff, 255,
    // which sets bits 0 to 7.
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("ff"));
    QCOMPARE(QString::fromStdU16String(m_dialog->GetDlgItemText(IDC_DEC)), QStringLiteral("255"));
    QCOMPARE(Shown(IDC_DEC), QStringLiteral("255"));
    for (int bit = 0; bit < 8; ++bit) QCOMPARE(CellShown(bit), QStringLiteral("1"));
    for (int bit = 8; bit < 64; ++bit) QCOMPARE(CellShown(bit), QString());
    VerifyScreenShowsModel();
    // The widget's caret must match the caret the model keeps for the box.
    QCOMPARE(qobject_cast<QLineEdit*>(W(IDC_HEX))->cursorPosition(), m_dialog->GetDlgItem(IDC_HEX)->Caret());
}

void MainWindowTest::operationLeavesTheHexBoxReadyWithTheResult() {
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("ff"));
    QTest::mouseClick(W(IDC_OPERAND_HEX), Qt::LeftButton);
    // Backspace clears the operand's last digit, so typing 1 makes the operand 1.
    QTest::keyClick(W(IDC_OPERAND_HEX), Qt::Key_Backspace);
    QTest::keyClicks(W(IDC_OPERAND_HEX), QStringLiteral("1"));
    QCOMPARE(Shown(IDC_OPERAND_DEC), QStringLiteral("1"));
    // Adding gives 255 + 1 = 256, shown as 0x100, with the caret at 5, the end of that text.
    QTest::mouseClick(W(IDC_ADD), Qt::LeftButton);

    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x100"));
    QCOMPARE(Shown(IDC_DEC), QStringLiteral("256"));
    QCOMPARE(QApplication::focusWidget(), W(IDC_HEX));
    QCOMPARE(qobject_cast<QLineEdit*>(W(IDC_HEX))->cursorPosition(), 5);
    // The result's cells start at its highest 1: no leading zeros.
    QCOMPARE(CellShown(8), QStringLiteral("1"));
    for (int bit = 0; bit < 8; ++bit) QCOMPARE(CellShown(bit), QStringLiteral("0"));
    for (int bit = 9; bit < 64; ++bit) QCOMPARE(CellShown(bit), QString());
    VerifyScreenShowsModel();
}

void MainWindowTest::arrowKeysMoveBetweenCells_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // The lower row holds bits 0 to 31 and the upper row bits 32 to 63, higher bits to the left;
    // Left from 31 climbs to 32, and stepping past either end wraps to the other.
    QTest::newRow("right from bit 0 wraps to 63") << 0 << int(Qt::Key_Right) << 63;
    QTest::newRow("left from bit 63 wraps to 0") << 63 << int(Qt::Key_Left) << 0;
    QTest::newRow("left from bit 31 to the upper row") << 31 << int(Qt::Key_Left) << 32;
    QTest::newRow("right from bit 32 to the lower row") << 32 << int(Qt::Key_Right) << 31;
    QTest::newRow("left goes to the higher bit") << 5 << int(Qt::Key_Left) << 6;
}

void MainWindowTest::arrowKeysMoveBetweenCells() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    // A click gives the cell focus, so the key goes to the focused widget.
    QTest::mouseClick(Cell(from), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Cell(from));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), Cell(to));
    QCOMPARE(m_dialog->GetFocusId(), kBitCellIds[static_cast<std::size_t>(to)]);
    // Moving never changes a value.
    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x0"));
    VerifyScreenShowsModel();
}

void MainWindowTest::upAndDownWriteIntoTheClickedCell() {
    // Up in bit 7 writes a 1 there: the value is 128, 0x80, bits 0 to 6 show 0, and higher cells
    // stay blank.
    QTest::mouseClick(Cell(7), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(CellShown(7), QStringLiteral("1"));
    for (int bit = 0; bit < 7; ++bit) QCOMPARE(CellShown(bit), QStringLiteral("0"));
    for (int bit = 8; bit < 64; ++bit) QCOMPARE(CellShown(bit), QString());
    QCOMPARE(Shown(IDC_DEC), QStringLiteral("128"));
    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x80"));
    // The written digit is selected, so the next key replaces it.
    QCOMPARE(qobject_cast<QLineEdit*>(Cell(7))->selectedText(), QStringLiteral("1"));

    // Down writes a 0 back, so the value returns to 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(CellShown(7), QStringLiteral("0"));
    QCOMPARE(Shown(IDC_DEC), QStringLiteral("0"));
    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x0"));

    // Left, then Up in the cell of bit 8.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    // Left moved focus to bit 8, so Up there gives 256.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(CellShown(8), QStringLiteral("1"));
    QCOMPARE(Shown(IDC_DEC), QStringLiteral("256"));
    VerifyScreenShowsModel();
}

void MainWindowTest::encodingCheckBoxSizesTheWindow() {
    const platform::DialogTemplate& t = m_dialog->Template();
    const Rect full = m_dialog->MapDialogRect({0, 0, t.width, t.height});
    // The collapsed window is exactly as tall as the pixel top of the encoding group, 130 dialog
    // units down, so the group and everything under it are cut off.
    const Rect group = m_dialog->MapDialogRect({7, 130, 357, 257});  // "编 码 转 换"
    const QPoint topLeft = m_window->geometry().topLeft();
    QCOMPARE(m_window->size(), QSize(full.Width(), group.top));

    auto* box = qobject_cast<QCheckBox*>(W(IDC_ENCODING_PANEL));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    QCOMPARE(m_window->size(), QSize(full.Width(), full.Height()));
    // The text box only becomes visible once the resize has been handled, hence the retrying
    // compare.
    QTRY_COMPARE(W(IDC_TEXT)->visibleRegion().isEmpty(), false);
    QVERIFY2(m_window->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-main-window-expanded.png")), "grab");

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QCOMPARE(m_window->size(), QSize(full.Width(), group.top));
    // Collapsing shrinks the window from the bottom; its top-left corner stays put.
    QCOMPARE(m_window->geometry().topLeft(), topLeft);
    QTRY_VERIFY(W(IDC_TEXT)->visibleRegion().isEmpty());
}

namespace {

// Reinstalls the program's art when the test leaves, including through a failed compare that
// returns early, so later tests get the usual art.
struct ProgramArtBack {
    ~ProgramArtBack() { art::InstallProgramArt(); }
};

// Both sides are turned into the same pixel format so the images compare by their pixels only.
QImage Pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

void MainWindowTest::pictureAndIconAreWholeAfterTheFirstFrame() {
    // The window opened by init is closed first, so this test can open its own under its own art.
    cleanup();
    // Art of its own has nothing painted yet, as when the program starts.
    const art::ProgramArt art;
    const ProgramArtBack back;
    qtfront::SetResourceArt(&art);
    g_firstPaint = 1;
    m_dialog = std::make_unique<CBitwrightDlg>();
    m_window = m_desktop.Open(*m_dialog);
    // The whole picture is made at the window's pixel ratio, so it compares pixel for pixel with
    // the window's background.
    const QImage whole =
        art.Bitmap(m_dialog->BackgroundImage(), m_window->devicePixelRatioF()).convertToFormat(QImage::Format_RGB32);
    const QSize wholeSize = whole.deviceIndependentSize().toSize();
    // Not yet painted: the part the collapsed window shows, and no icon yet.
    const QImage part = Pixels(m_window->Background());
    // Before any frame, the background covers only the window's size, capped at the picture's
    // size.
    QCOMPARE(part.deviceIndependentSize().toSize(), m_window->size().boundedTo(wholeSize));
    QVERIFY(part.height() < whole.height());
    // The unpainted part is the top-left corner of the whole picture.
    QCOMPARE(part, whole.copy(part.rect()));
    QVERIFY(m_window->windowIcon().isNull());
    // Opened out before the first frame: the picture grows with the window.
    const QSize collapsed = m_window->size();
    // The click reaches the model as if the person had made it, before anything has been painted.
    m_window->PersonAction([this] { m_dialog->PersonClick(IDC_ENCODING_PANEL); });
    QVERIFY(m_window->size().height() > collapsed.height());
    QCOMPARE(m_window->Background().deviceIndependentSize().toSize(), m_window->size().boundedTo(wholeSize));

    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The icon only arrives after the first frame, so the compare retries until it does.
    QTRY_VERIFY(!m_window->windowIcon().isNull());
    QCOMPARE(Pixels(m_window->Background()), whole);
    QVERIFY(!m_window->windowIcon().pixmap(32, 32).isNull());
}

void MainWindowTest::refusedDecimalShowsABalloonUntilTheNextKey() {
    QTest::mouseClick(W(IDC_DEC), Qt::LeftButton);
    // Ctrl+A selects the zero, so the typed digits replace it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // 18446744073709551616 is 2^64, one more than the largest 64-bit value, so the last digit is
    // refused.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("18446744073709551616"));
    const qtfront::Balloon* balloon = m_window->LastBalloon();
    QVERIFY(balloon);
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->Title(), QStringLiteral("提示"));
    QCOMPARE(balloon->Text(), QStringLiteral("十进制不能超过64bit最大值！"));
    // Near the box: just under it.
    const QRect box(W(IDC_DEC)->mapToGlobal(QPoint(0, 0)), W(IDC_DEC)->size());
    // The balloon's top lies within 2 pixels of the box's bottom edge.
    QVERIFY(qAbs(balloon->geometry().top() - box.bottom()) <= 2);
    QCOMPARE(Shown(IDC_DEC), QString::fromStdU16String(m_dialog->GetDlgItemText(IDC_DEC)));
    QVERIFY(Shown(IDC_DEC) != QStringLiteral("18446744073709551616"));

    // Any key, here End, hides the balloon.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QVERIFY(!balloon->isVisible());
    VerifyScreenShowsModel();
}

void MainWindowTest::clipboardKeysGoThroughTheModel() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The upper-case F checks that the box writes pasted text in lower case; 0x1f is 31.
    clipboard->setText(QStringLiteral("0x1F"));
    QTest::keyClick(W(IDC_HEX), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(W(IDC_HEX), Qt::Key_V, Qt::ControlModifier);
    // The hex box's lower-case style applies to pasted text.
    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x1f"));
    QCOMPARE(Shown(IDC_DEC), QStringLiteral("31"));

    QTest::keyClick(W(IDC_HEX), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(W(IDC_HEX), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("0x1f"));
    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x1f"));

    clipboard->clear();
    QTest::keyClick(W(IDC_HEX), Qt::Key_Home);
    // Home then Shift+End selects the whole text for the cut.
    QTest::keyClick(W(IDC_HEX), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(W(IDC_HEX), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("0x1f"));
    // Emptied, the hex box leaves the register blank.
    QCOMPARE(Shown(IDC_HEX), QStringLiteral("0x"));
    QCOMPARE(Shown(IDC_DEC), QString());
    VerifyScreenShowsModel();
}

void MainWindowTest::inputMethodTextGoesThroughTheModel() {
    auto* dec = qobject_cast<QLineEdit*>(W(IDC_DEC));
    // Clicking near the right edge puts the caret after the single 0, at 1.
    QTest::mouseClick(dec, Qt::LeftButton, {}, QPoint(dec->width() - 4, dec->height() / 2));
    QCOMPARE(m_dialog->GetFocusId(), IDC_DEC);
    QCOMPARE(m_dialog->GetDlgItem(IDC_DEC)->Caret(), 1);

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("12"));
    // The commit lands after that 0, giving 012, which is 12, 0xc: bits 2 and 3 set, since 8 + 4 =
    // 12.
    QApplication::sendEvent(dec, &commit);
    // The decimal box's handler ran on the committed text: 12 everywhere.
    QTRY_COMPARE(Shown(IDC_HEX), QStringLiteral("0xc"));
    QCOMPARE(CellShown(2), QStringLiteral("1"));
    QCOMPARE(CellShown(3), QStringLiteral("1"));
    VerifyScreenShowsModel();
}

void MainWindowTest::contextMenuOpensTheAboutBox() {
    QString aboutTitle;
    bool aboutModal = false;
    // Runs inside the menu's loop, then inside the About box's modal loop.
    QTimer menuDriver;
    menuDriver.setInterval(20);
    // Polled every 20 ms: the first firing finds the menu and picks its only entry with Down and
    // Return; later firings look for the About box among other visible DialogWindows, record it
    // and close it with Escape.
    connect(&menuDriver, &QTimer::timeout, this, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().front()->text(), QStringLiteral("关于 Bitwright(&A)..."));
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* about = qobject_cast<DialogWindow*>(w);
            if (!about || about == m_window.get() || !about->isVisible()) continue;
            aboutTitle = about->windowTitle();
            aboutModal = about->isModal();
            QTest::keyClick(about, Qt::Key_Escape);
            menuDriver.stop();
        }
    });
    menuDriver.start();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), m_window->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns only after the menu and the About box have closed, since the timer's work
    // runs inside their loops.
    QApplication::sendEvent(m_window.get(), &request);
    menuDriver.stop();
    QCOMPARE(aboutTitle, QStringLiteral("关于 Bitwright  v1.8.3.1"));
    QVERIFY(aboutModal);
    // Escape closed only the About box; the main dialog has not ended.
    QVERIFY(!m_dialog->IsEnded());
    QVERIFY(m_window->isVisible());
}

void MainWindowTest::OpenPanel() {
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    // The click goes to the viewport, where the box takes mouse input, and must move the model's
    // focus to the text box.
    QTest::mouseClick(Box(IDC_TEXT)->viewport(), Qt::LeftButton);
    QCOMPARE(m_dialog->GetFocusId(), IDC_TEXT);
}

void MainWindowTest::panelShowsTypedTextInEveryForm() {
    CodePageGuard guard;
    // Code page 936 gives the ANSI form D0D6 for 中.
    platform::SetAnsiCodePage(936);
    OpenPanel();
    QTest::keyClicks(Box(IDC_TEXT), QStringLiteral("A"));
    // A character no key of this keyboard types, as an input method sends it.
    QKeyEvent zhong(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    // The event carries no key code, only the text, so the box must take the character from the
    // text.
    QApplication::sendEvent(Box(IDC_TEXT), &zhong);

    QCOMPARE(BoxShown(IDC_TEXT), QStringLiteral("A中"));
    // A is U+0041 and 中 is U+4E2D, UTF-8 E4 B8 AD; each code is followed by a comma and two
    // spaces.
    QCOMPARE(BoxShown(IDC_UNICODE), QStringLiteral("0041,  4E2D,  "));
    QCOMPARE(BoxShown(IDC_ANSI), QStringLiteral("41,  D0D6,  "));
    QCOMPARE(BoxShown(IDC_UTF8), QStringLiteral("41,  E4 B8 AD,  "));
    QVERIFY(!BoxShown(IDC_MD5).isEmpty());
    QVERIFY(!BoxShown(IDC_CRC).isEmpty());
    for (int id : {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC}) QCOMPARE(BoxShown(id), Model(id));
    // The position counts UTF-16 units, so 2 is after both characters.
    QCOMPARE(Box(IDC_TEXT)->Position(), 2);

    // Backspace through the model: the panel follows, down to nothing.
    QTest::keyClick(Box(IDC_TEXT), Qt::Key_Backspace);
    QCOMPARE(BoxShown(IDC_UNICODE), QStringLiteral("0041,  "));
    QTest::keyClick(Box(IDC_TEXT), Qt::Key_Backspace);
    for (int id : {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC}) QCOMPARE(BoxShown(id), QString());
}

void MainWindowTest::panelScrollsToTheEndButTheTypedBoxKeepsItsCaret() {
    OpenPanel();
    QString text;
    for (int line = 0; line < 200; ++line) text += QStringLiteral("line %1 of a long pasted log\n").arg(line);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(Box(IDC_TEXT), Qt::Key_V, Qt::ControlModifier);
    // The model stores each line break as \r\n, so it holds one extra character per line: "ab\n"
    // has 3 characters, "ab\r\n" has 4.
    QCOMPARE(Model(IDC_TEXT).size(), text.size() + text.count(u'\n'));  // "\r\n" in the model

    // Back to the top with the scroll bar, a click before the first letter.
    qtfront::PlainTextBox* box = Box(IDC_TEXT);
    // The box is scrolled to the top first, so position 0's rectangle is on screen where the click
    // lands.
    box->verticalScrollBar()->setValue(0);
    const QRect first = box->CaretRectAt(0);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(first.left(), first.center().y()));
    QCOMPARE(m_dialog->GetDlgItem(IDC_TEXT)->Caret(), 0);
    QTest::keyClicks(box, QStringLiteral("x"));

    QVERIFY(Model(IDC_TEXT).startsWith(QStringLiteral("xline 0")));
    QCOMPARE(box->Position(), 1);
    QVERIFY(BoxShown(IDC_UNICODE).startsWith(QStringLiteral("0078,  006C,  ")));
    // The box typed in keeps its caret in view; every other box of the panel
    // shows its last line.
    QCOMPARE(box->FirstVisibleLine(), 0);
    // The other panel boxes were refilled, and each shows its end: its scroll bar stands at its
    // maximum.
    for (int id : {IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC}) {
        const QScrollBar* bar = Box(id)->verticalScrollBar();
        QVERIFY2(bar->value() == bar->maximum(), qPrintable(QString::number(id)));
    }
    // More than 100 scroll steps proves the pasted text really overflows the box.
    QVERIFY(box->verticalScrollBar()->maximum() > 100);
    QVERIFY2(m_window->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-encoding-panel.png")), "grab");
    // Typing at the end keeps the end in view.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End moves the caret to the end; typing there must keep the end in view.
    QTest::keyClicks(box, QStringLiteral("z"));
    QCOMPARE(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
    QVERIFY(box->viewport()->rect().contains(box->CaretRect().center()));
}

void MainWindowTest::inputMethodTextReachesTheTextBox() {
    OpenPanel();
    QTest::keyClicks(Box(IDC_TEXT), QStringLiteral("ab"));
    // Shift+Left selects the b, so the commit replaces it.
    QTest::keyClick(Box(IDC_TEXT), Qt::Key_Left, Qt::ShiftModifier);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(Box(IDC_TEXT), &commit);
    // The selected "b" gave way to the committed text, and the panel followed.
    QTRY_COMPARE(Model(IDC_TEXT), QStringLiteral("a中文"));
    QCOMPARE(BoxShown(IDC_TEXT), QStringLiteral("a中文"));
    QCOMPARE(BoxShown(IDC_UNICODE), QStringLiteral("0061,  4E2D,  6587,  "));
    // "a中文" ends at UTF-16 position 3.
    QCOMPARE(Box(IDC_TEXT)->Position(), 3);
}

QTEST_MAIN(MainWindowTest)
// The open-file dialog is not as small as the window it belongs to: its
// name, size, kind and date columns have room.
void MainWindowTest::fileDialogShowsItsColumnsWhole() {
    QSize shown;
    QTimer poll;
    // The file dialog runs its own modal loop, so this timer, armed before the call, reads its
    // size from inside that loop and rejects it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        shown = dialog->size();
        dialog->reject();
    });
    poll.start(20);
    // The filter is in the pipe-separated form; a rejected dialog gives back no path.
    const auto path = m_desktop.OpenFileDialog(*m_dialog, u"所有文件 (*.*)|*.*||");
    poll.stop();
    QVERIFY(!path);
    QVERIFY2(shown.isValid(), "no file dialog came up");
    // Each side must be at least 760 by 460 pixels.
    QVERIFY2(shown.width() >= 760 && shown.height() >= 460,
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
}

#include "MainWindowTest.moc"
