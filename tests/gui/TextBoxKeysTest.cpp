// The panel's text boxes under real key events in the main window: the keys
// that move by the lines on screen, undo and redo, and the focus frame.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "qt/window/DialogWindow.h"
#include "qt/views/EditMapping.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;
using qtfront::PlainTextBox;

namespace {

// Lines of the test text named by what they are, not by number: the number
// depends on the font.
enum LineRef { kShortLine = -1, kBeforeShort = -2, kAfterShort = -3, kPage = -4, kPagePlusOne = -5, kLastLine = -6 };
// Column value read by PositionOf as the place End leaves the caret on that line; no real column
// is negative.
constexpr int kLineEnd = -1;

// A place in IDC_TEXT as a line (a number or a LineRef) and a column (an offset from the line's
// start, or kLineEnd). It is resolved against the box's layout only when the case runs.
struct Spot {
    int line;
    int column;
};

}  // namespace

// Lets Spot be a column of QTest's data tables.
Q_DECLARE_METATYPE(Spot)

class TextBoxKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::SetDesktop(&m_desktop); }
    void init();
    void cleanup();

    void keysMoveByTheLinesOnScreen_data();
    void keysMoveByTheLinesOnScreen();
    void typedAfterEndStaysOnAWrappedLine_data();
    void typedAfterEndStaysOnAWrappedLine();
    void codeUnitBoxesKeepTheDialogsArrowKeys();
    void ctrlZUndoesAndCtrlYRedoesInEveryBox();
    void focusedBoxShowsAFocusFrame();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    PlainTextBox* Box(int id) const { return qobject_cast<PlainTextBox*>(W(id)); }
    QString Model(int id) const { return QString::fromStdU16String(m_dialog->GetDlgItemText(id)); }
    // Clicks to focus the box, then pastes with Ctrl+V, so the whole text arrives through the
    // box's own paste in one step.
    void PasteInto(int id, const QString& text);
    int LineOf(const Spot& spot) const;
    int PositionOf(const Spot& spot) const;
    // The model's selection in the box's positions.
    std::pair<int, int> ModelSelection(int id) const;

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void TextBoxKeysTest::init() {
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
}

void TextBoxKeysTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void TextBoxKeysTest::PasteInto(int id, const QString& text) {
    QTest::mouseClick(Box(id)->viewport(), Qt::LeftButton);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(W(id), Qt::Key_V, Qt::ControlModifier);
}

int TextBoxKeysTest::LineOf(const Spot& spot) const {
    const PlainTextBox* box = Box(IDC_TEXT);
    // The text is "word " 40 times (200 characters), then "\n" at index 200, so the line "ab" is
    // the one starting at 201. The loop looks for it by that start.
    int shortLine = 0;
    while (box->LineStart(shortLine) != 201) ++shortLine;
    const int page = box->verticalScrollBar()->pageStep();
    switch (spot.line) {
        case kShortLine: return shortLine;
        case kBeforeShort: return shortLine - 1;
        case kAfterShort: return shortLine + 1;
        case kPage: return page;
        case kPagePlusOne: return page + 1;
        case kLastLine: return box->LineCount() - 1;
        // Non-negative values are line numbers as they stand.
        default: return spot.line;
    }
}

// A plain column is an offset from the line's start. kLineEnd on the last line is the text's end.
int TextBoxKeysTest::PositionOf(const Spot& spot) const {
    const PlainTextBox* box = Box(IDC_TEXT);
    const int line = LineOf(spot);
    if (spot.column != kLineEnd) return box->LineStart(line) + spot.column;
    if (line + 1 == box->LineCount()) return static_cast<int>(box->Text().size());
    // Before the line break, or before the blank a wrapped line ends with.
    const int next = box->LineStart(line + 1);
    // For example, a wrapped line of words ends "word " and the next line starts after the blank,
    // so the end is next - 1. A line cut inside a word ends at next.
    return box->Text()[next - 1] == u'\n' || box->Text()[next - 1] == u' ' ? next - 1 : next;
}

// GetSel gives start and end in order, so the anchor is whichever end the caret is not on. Both
// are turned from model positions into the box's positions with ShownPosition.
std::pair<int, int> TextBoxKeysTest::ModelSelection(int id) const {
    const platform::CWnd& control = *m_dialog->GetDlgItem(id);
    const auto [start, end] = control.GetSel();
    const int anchor = control.Caret() == start ? end : start;
    const std::u16string& text = control.GetWindowText();
    return {qtfront::ShownPosition(text, true, anchor), qtfront::ShownPosition(text, true, control.Caret())};
}

void TextBoxKeysTest::keysMoveByTheLinesOnScreen_data() {
    QTest::addColumn<Spot>("from");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<Spot>("anchor");
    QTest::addColumn<Spot>("caret");
    // Modifiers are ORed into each key value; the test splits them again with
    // KeyboardModifierMask.
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    // The text: "word " 40 times, a line "ab", "word " 40 times again. Every
    // wrapped line of words holds the same words, so a column keeps the x.
    QTest::newRow("down keeps x") << Spot{1, 7} << QList<int>{Qt::Key_Down} << Spot{2, 7} << Spot{2, 7};
    QTest::newRow("up keeps x") << Spot{2, 7} << QList<int>{Qt::Key_Up} << Spot{1, 7} << Spot{1, 7};
    QTest::newRow("up on the first line") << Spot{0, 7} << QList<int>{Qt::Key_Up} << Spot{0, 7} << Spot{0, 7};
    // "ab" is shorter than column 7, so Down lands on its end.
    QTest::newRow("down to a short line") << Spot{kBeforeShort, 7} << QList<int>{Qt::Key_Down}
                                          << Spot{kShortLine, kLineEnd} << Spot{kShortLine, kLineEnd};
    // The second Down returns to column 7: the x kept from the start survives the short line.
    QTest::newRow("down past a short line keeps x")
        << Spot{kBeforeShort, 7} << QList<int>{Qt::Key_Down, Qt::Key_Down} << Spot{kAfterShort, 7}
        << Spot{kAfterShort, 7};
    QTest::newRow("shift+down twice") << Spot{1, 7} << QList<int>{shift | Qt::Key_Down, shift | Qt::Key_Down}
                                      << Spot{1, 7} << Spot{3, 7};
    QTest::newRow("home") << Spot{1, 7} << QList<int>{Qt::Key_Home} << Spot{1, 0} << Spot{1, 0};
    QTest::newRow("end stays on its line") << Spot{1, 7} << QList<int>{Qt::Key_End} << Spot{1, kLineEnd}
                                           << Spot{1, kLineEnd};
    QTest::newRow("shift+end") << Spot{1, 7} << QList<int>{shift | Qt::Key_End} << Spot{1, 7} << Spot{1, kLineEnd};
    QTest::newRow("shift+home") << Spot{1, 7} << QList<int>{shift | Qt::Key_Home} << Spot{1, 7} << Spot{1, 0};
    QTest::newRow("end, then down") << Spot{1, 7} << QList<int>{Qt::Key_End, Qt::Key_Down} << Spot{2, kLineEnd}
                                    << Spot{2, kLineEnd};
    QTest::newRow("end, then home") << Spot{1, 7} << QList<int>{Qt::Key_End, Qt::Key_Home} << Spot{1, 0}
                                    << Spot{1, 0};
    QTest::newRow("ctrl+home") << Spot{2, 3} << QList<int>{ctrl | Qt::Key_Home} << Spot{0, 0} << Spot{0, 0};
    QTest::newRow("ctrl+end") << Spot{0, 3} << QList<int>{ctrl | Qt::Key_End} << Spot{kLastLine, kLineEnd}
                              << Spot{kLastLine, kLineEnd};
    QTest::newRow("shift+ctrl+home") << Spot{2, 3} << QList<int>{shift | ctrl | Qt::Key_Home} << Spot{2, 3}
                                     << Spot{0, 0};
    // From column 0, Ctrl+Right stops at 5, the start of the second "word". From 7, Ctrl+Left goes
    // back to 5.
    QTest::newRow("ctrl+right") << Spot{0, 0} << QList<int>{ctrl | Qt::Key_Right} << Spot{0, 5} << Spot{0, 5};
    QTest::newRow("ctrl+left") << Spot{0, 7} << QList<int>{ctrl | Qt::Key_Left} << Spot{0, 5} << Spot{0, 5};
    QTest::newRow("shift+ctrl+right") << Spot{0, 7} << QList<int>{shift | ctrl | Qt::Key_Right} << Spot{0, 7}
                                      << Spot{0, 10};
    QTest::newRow("page down") << Spot{0, 7} << QList<int>{Qt::Key_PageDown} << Spot{kPage, 7} << Spot{kPage, 7};
    QTest::newRow("page up") << Spot{kPagePlusOne, 7} << QList<int>{Qt::Key_PageUp} << Spot{1, 7} << Spot{1, 7};
    QTest::newRow("shift+page down") << Spot{0, 7} << QList<int>{shift | Qt::Key_PageDown} << Spot{0, 7}
                                     << Spot{kPage, 7};
}

void TextBoxKeysTest::keysMoveByTheLinesOnScreen() {
    QFETCH(Spot, from);
    QFETCH(QList<int>, keys);
    QFETCH(Spot, anchor);
    QFETCH(Spot, caret);
    PlainTextBox* box = Box(IDC_TEXT);
    const QString words = QStringLiteral("word ").repeated(40);
    PasteInto(IDC_TEXT, words + QStringLiteral("\nab\n") + words);
    QCOMPARE(box->Text(), words + QStringLiteral("\nab\n") + words);
    QVERIFY2(LineOf({kShortLine, 0}) > 3, "the text wraps into several lines");
    QVERIFY(box->verticalScrollBar()->pageStep() >= 1);

    // The caret put where the row starts, as a click would.
    const int start = PositionOf(from);
    // Start given as both ends makes an empty selection with the caret at start. ControlPosition
    // turns the box's position into the model's, and Sync carries it to the box.
    m_dialog->PersonSelect(IDC_TEXT, qtfront::ControlPosition(m_dialog->GetDlgItemText(IDC_TEXT), true, start),
                           qtfront::ControlPosition(m_dialog->GetDlgItemText(IDC_TEXT), true, start));
    m_window->Sync();
    QCOMPARE(box->Position(), start);

    for (const int key : keys)
        QTest::keyClick(box, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    // Both ends and the caret's line are checked, since a position at a wrap can belong to either
    // of two lines.
    QCOMPARE(box->Anchor(), PositionOf(anchor));
    QCOMPARE(box->Position(), PositionOf(caret));
    QCOMPARE(box->CaretLine(), LineOf(caret));
    // The model holds what the box shows.
    QCOMPARE(ModelSelection(IDC_TEXT), std::make_pair(box->Anchor(), box->Position()));
    // And the caret is in view.
    QVERIFY(box->viewport()->rect().contains(box->CaretRect().center()));
}

void TextBoxKeysTest::typedAfterEndStaysOnAWrappedLine_data() {
    QTest::addColumn<QString>("text");
    // A negative at means the line wraps inside a word and the expected place is worked out from
    // the box.
    QTest::addColumn<int>("at");  // where End leaves the caret on the first line
    // A short word, then one too long for the line: the first line is the
    // short word and the blank after it.
    const QString run = QStringLiteral("w").repeated(400);
    // The first line is "ab " and End stops at 2, before the blank. With two blanks, it stops at
    // 3, before the last one.
    QTest::newRow("after a blank") << QStringLiteral("ab ") + run << 2;
    QTest::newRow("after a tab") << QStringLiteral("ab\t") + run << 2;
    QTest::newRow("after two blanks") << QStringLiteral("ab  ") + run << 3;
    // A line wrapped inside a word has no blank to stop before: End goes
    // where the next line starts, as in Qt's own boxes.
    QTest::newRow("inside a word") << run << -1;
}

void TextBoxKeysTest::typedAfterEndStaysOnAWrappedLine() {
    QFETCH(QString, text);
    QFETCH(int, at);
    PlainTextBox* box = Box(IDC_TEXT);
    PasteInto(IDC_TEXT, text);
    QVERIFY(box->LineCount() > 3);
    const bool blank = at >= 0;
    if (!blank) at = box->LineStart(1);
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box->Position(), 0);
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(box->Position(), at);
    QCOMPARE(box->CaretLine(), 0);
    // A line cut inside a word has no blank for typed text to go before, so only End is checked.
    if (!blank) return;
    // What is typed next shows at the end of that line, the caret after it.
    QTest::keyClick(box, Qt::Key_X);
    QCOMPARE(box->Text().indexOf(QLatin1Char('x')), at);
    QCOMPARE(box->Position(), at + 1);
    QCOMPARE(box->CaretLine(), 0);
    QVERIFY(at < box->LineStart(1));
}

void TextBoxKeysTest::codeUnitBoxesKeepTheDialogsArrowKeys() {
    // 20 words give 100 code units, which the Unicode box shows wrapped over several lines.
    PasteInto(IDC_TEXT, QStringLiteral("word ").repeated(20));
    PlainTextBox* unicode = Box(IDC_UNICODE);
    QVERIFY(unicode->LineCount() > 3);
    // Scrolling to the top and clicking near the top-left puts the caret on the first visible
    // line.
    unicode->verticalScrollBar()->setValue(0);
    QTest::mouseClick(unicode->viewport(), Qt::LeftButton, {}, QPoint(5, 3));
    QCOMPARE(m_dialog->GetFocusId(), IDC_UNICODE);
    QCOMPARE(unicode->CaretLine(), unicode->FirstVisibleLine());
    const int line = unicode->CaretLine();

    // Home, End, PageDown, PageUp and their Shift forms move in the box.
    // The line wraps after blanks: End stops before the last.
    QTest::keyClick(unicode, Qt::Key_End);
    QCOMPARE(unicode->CaretLine(), line);
    QCOMPARE(unicode->Text()[unicode->LineStart(line + 1) - 1], u' ');
    QCOMPARE(unicode->Position(), unicode->LineStart(line + 1) - 1);
    QTest::keyClick(unicode, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(unicode->Anchor(), unicode->LineStart(line + 1) - 1);
    QCOMPARE(unicode->Position(), unicode->LineStart(line));
    QTest::keyClick(unicode, Qt::Key_PageDown);
    // PageDown moves the caret by the box's page step in lines.
    QCOMPARE(unicode->CaretLine(), line + unicode->verticalScrollBar()->pageStep());
    QTest::keyClick(unicode, Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(unicode->CaretLine(), line);
    // The Shift+PageUp selection reached the model as well.
    QCOMPARE(ModelSelection(IDC_UNICODE), std::make_pair(unicode->Anchor(), unicode->Position()));

    // The arrows still take the focus into the register.
    QTest::keyClick(unicode, Qt::Key_Down);
    // Down with no modifier leaves the box for the first bit cell instead of moving a line.
    QCOMPARE(m_dialog->GetFocusId(), kBitCellIds[0]);
    QCOMPARE(QApplication::focusWidget(), W(kBitCellIds[0]));
    QTest::mouseClick(Box(IDC_CRC)->viewport(), Qt::LeftButton);
    // Left from IDC_CRC also goes to the first bit cell.
    QTest::keyClick(W(IDC_CRC), Qt::Key_Left);
    QCOMPARE(m_dialog->GetFocusId(), kBitCellIds[0]);
}

void TextBoxKeysTest::ctrlZUndoesAndCtrlYRedoesInEveryBox() {
    PlainTextBox* text = Box(IDC_TEXT);
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    QTest::keyClicks(text, QStringLiteral("abc"));
    // "abc" then Backspace leaves "ab". Ctrl+Z brings back "abc", and Ctrl+Y removes the c again.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("abc"));
    QCOMPARE(text->Text(), QStringLiteral("abc"));
    // The handlers ran: the code units follow.
    QCOMPARE(Model(IDC_UNICODE), QStringLiteral("0061,  0062,  0063,  "));
    QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(text->Text(), QStringLiteral("ab"));
    QCOMPARE(text->Position(), 2);

    // A one-line box: the decimal box, its whole text replaced; the typing
    // is one step with what it replaced.
    QTest::mouseClick(W(IDC_DEC), Qt::LeftButton);
    const QString before = Model(IDC_DEC);
    const QString hexBefore = Model(IDC_HEX);
    // Ctrl+A selects the whole decimal text, so typing "42" replaces it. The hex box follows: 42
    // is 0x2a.
    QTest::keyClick(W(IDC_DEC), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W(IDC_DEC), QStringLiteral("42"));
    QCOMPARE(Model(IDC_HEX), QStringLiteral("0x2a"));
    // One Ctrl+Z undoes the typing and the replaced text together, back to before.
    QTest::keyClick(W(IDC_DEC), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(qobject_cast<QLineEdit*>(W(IDC_DEC))->text(), before);
    QCOMPARE(Model(IDC_HEX), hexBefore);
    // Ctrl+Shift+Z redoes it in this box, and the hex box follows again.
    QTest::keyClick(W(IDC_DEC), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(qobject_cast<QLineEdit*>(W(IDC_DEC))->text(), QStringLiteral("42"));
    QCOMPARE(Model(IDC_HEX), QStringLiteral("0x2a"));
}

void TextBoxKeysTest::focusedBoxShowsAFocusFrame() {
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // Pixels of the box's top edge in the selection colour.
    auto framePixels = [&](QWidget* box) {
        const QImage image = box->grab().toImage();
        // grab returns device pixels, so each logical x is scaled to sample. At a ratio of 2.0, a
        // box 100 wide is sampled at x 0, 2, …, 198.
        const qreal ratio = image.devicePixelRatio();
        int count = 0;
        for (int x = 0; x < box->width(); ++x)
            if (image.pixelColor(int(x * ratio), 0) == highlight) ++count;
        return count;
    };
    for (int id : {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC}) {
        QWidget* box = W(id);
        QTest::mouseClick(Box(id)->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        // More than three quarters of the top edge in the highlight colour counts as a frame.
        QVERIFY2(framePixels(box) > box->width() * 3 / 4, qPrintable(QString::number(id)));
    }
    // Saves the window with its frames as a picture; a failed save fails the case.
    QVERIFY(m_window->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-focus-frame.png")));
    QTest::mouseClick(W(IDC_HEX), Qt::LeftButton);
    // With the focus in IDC_HEX, neither box has any highlight pixel on its top row.
    for (int id : {IDC_TEXT, IDC_CRC}) QCOMPARE(framePixels(W(id)), 0);
}

QTEST_MAIN(TextBoxKeysTest)
#include "TextBoxKeysTest.moc"
