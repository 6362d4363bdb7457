// The front end's rules that need no window: how edit texts map onto Qt's
// widgets and back, what a key press means to the dialog, the file-dialog
// filter, and where pictures come from.
#include <QtTest>

#include "platform/WinTypes.h"
#include "qt/desktop/Artwork.h"
#include "qt/desktop/ResourceArt.h"
#include "qt/views/EditMapping.h"
#include "qt/views/KeyInput.h"
#include "qt/desktop/QtDesktop.h"

using namespace qtfront;

namespace {
// Turns the front end's UTF-16 strings into QString, so that QCOMPARE can compare them with Qt
// literals and print both sides when a check fails.
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
}  // namespace

// KeyInput::Kind must be a registered metatype before it can be a data column (addColumn) and be
// read back with QFETCH in keysMeanWhatTheDialogExpects.
Q_DECLARE_METATYPE(qtfront::KeyInput::Kind)

class FrontEndRulesTest : public QObject {
    Q_OBJECT

private slots:
    void lineBreaksOfMultiLineBoxes();
    void diffFindsTheReplacedRange_data();
    void diffFindsTheReplacedRange();
    void keysMeanWhatTheDialogExpects_data();
    void keysMeanWhatTheDialogExpects();
    void fileDialogFilter();
    void picturesComeFromTheProgram();
};

// The text has 8 code units, "ab\r\ncd\re". A multi-line box shows both the "\r\n" pair and the
// lone "\r" as one "\n", so it shows 7 units. A single-line box shows the text unchanged.
void FrontEndRulesTest::lineBreaksOfMultiLineBoxes() {
    const std::u16string text = u"ab\r\ncd\re";
    QCOMPARE(Q(ShownText(text, true)), QStringLiteral("ab\ncd\ne"));
    QCOMPARE(Q(ShownText(text, false)), Q(text));
    // Every control position maps to a shown one and back; the middle of a
    // "\r\n" pair shows before the break.
    const int shown[] = {0, 1, 2, 2, 3, 4, 5, 6, 7};
    // The loop also checks the end position (8 maps to 7). Positions 2 and 3 both map to 2 because
    // the pair collapses to one shown unit. Every later position is one less, since the lone "\r"
    // stays one unit.
    for (int pos = 0; pos <= int(text.size()); ++pos) {
        QCOMPARE(ShownPosition(text, true, pos), shown[pos]);
        // Position 3 is skipped because the mapping back is not one to one there: shown 2 comes
        // back as control 2, before the pair, never as 3.
        if (pos != 3) QCOMPARE(ControlPosition(text, true, shown[pos]), pos);
    }
    // Without line-break mapping, positions pass through unchanged.
    QCOMPARE(ShownPosition(text, false, 4), 4);
    // Every break kind ("\n", "\r\n", lone "\r") becomes "\r\n". The existing pair stays a single
    // pair and is not doubled.
    QCOMPARE(Q(ToControlLineBreaks(u"a\nb\r\nc\rd")), QStringLiteral("a\r\nb\r\nc\r\nd"));
}

// Each row gives the old and new text and the expected edit: the range [start, end) of the old
// text that is replaced, and the text put there.
void FrontEndRulesTest::diffFindsTheReplacedRange_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("insert at end") << QStringLiteral("0x1") << QStringLiteral("0x1f") << 3 << 3
                                   << QStringLiteral("f");
    // The common tail "12" is kept, so the edit is "0x5" inserted at 0 with nothing removed.
    QTest::newRow("insert in front") << QStringLiteral("12") << QStringLiteral("0x512") << 0 << 0
                                     << QStringLiteral("0x5");
    QTest::newRow("replace middle") << QStringLiteral("abcdef") << QStringLiteral("abXYef") << 2 << 4
                                    << QStringLiteral("XY");
    // "0x" is kept at the front and "2" at the back, so only [2, 3), the "1", goes, and nothing is
    // inserted.
    QTest::newRow("delete") << QStringLiteral("0x12") << QStringLiteral("0x2") << 2 << 3 << QString();
    // The insertion could sit at 0, 1 or 2. This row requires it after the whole common front, at
    // 2.
    QTest::newRow("repeated letter inserted") << QStringLiteral("aa") << QStringLiteral("aaa") << 2 << 2
                                              << QStringLiteral("a");
    QTest::newRow("everything replaced") << QStringLiteral("abc") << QStringLiteral("xyz") << 0 << 3
                                         << QStringLiteral("xyz");
    // With no change, the edit is empty and sits at the end of the text, 3.
    QTest::newRow("unchanged") << QStringLiteral("abc") << QStringLiteral("abc") << 3 << 3 << QString();
}

void FrontEndRulesTest::diffFindsTheReplacedRange() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, inserted);
    const TextEdit edit = DiffText(before.toStdU16String(), after.toStdU16String());
    QCOMPARE(edit.start, start);
    QCOMPARE(edit.end, end);
    QCOMPARE(Q(edit.inserted), inserted);
    // Applying the edit to the old text gives the new one.
    QString applied = before;
    // Rebuilding the new text from the edit checks the table rows as well as DiffText: a range and
    // text that do not rebuild "after" fail here.
    applied.replace(edit.start, edit.end - edit.start, Q(edit.inserted));
    QCOMPARE(applied, after);
}

// Each row holds a Qt key code, its modifiers and the text Qt reports, then the expected result.
// vk, ctrl and shift matter only for KeyInput::Key rows, and typed only for KeyInput::Type rows.
void FrontEndRulesTest::keysMeanWhatTheDialogExpects_data() {
    using namespace platform;
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<KeyInput::Kind>("kind");
    QTest::addColumn<uint>("vk");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("typed");
    // Modifiers go in an int column and are turned back into Qt::KeyboardModifiers in the test.
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("letter") << int(Qt::Key_F) << none << "f" << KeyInput::Type << 0u << false << false << "f";
    QTest::newRow("capital") << int(Qt::Key_F) << shift << "F" << KeyInput::Type << 0u << false << false << "F";
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << KeyInput::Type << 0u << false << false << " ";
    // Key code 0 with text, as composed input arrives, still counts as typed text.
    QTest::newRow("chinese") << 0 << none << "编" << KeyInput::Type << 0u << false << false << "编";
    QTest::newRow("left") << int(Qt::Key_Left) << none << "" << KeyInput::Key << VK_LEFT << false << false << "";
    QTest::newRow("shift+right") << int(Qt::Key_Right) << shift << "" << KeyInput::Key << VK_RIGHT << false << true
                                 << "";
    QTest::newRow("up") << int(Qt::Key_Up) << none << "" << KeyInput::Key << VK_UP << false << false << "";
    QTest::newRow("down") << int(Qt::Key_Down) << none << "" << KeyInput::Key << VK_DOWN << false << false << "";
    QTest::newRow("home") << int(Qt::Key_Home) << none << "" << KeyInput::Key << VK_HOME << false << false << "";
    QTest::newRow("end") << int(Qt::Key_End) << shift << "" << KeyInput::Key << VK_END << false << true << "";
    // The control characters Qt reports with Delete, Backspace, Return and Escape must not count
    // as typing. These keys reach the dialog as virtual keys.
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << "\x7f" << KeyInput::Key << VK_DELETE << false << false
                            << "";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << KeyInput::Key << VK_BACK << false
                               << false << "";
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r" << KeyInput::Key << VK_RETURN << false << false
                            << "";
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << none << "\r" << KeyInput::Key << VK_RETURN << false
                                  << false << "";
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << KeyInput::Key << VK_ESCAPE << false << false
                            << "";
    QTest::newRow("tab") << int(Qt::Key_Tab) << none << "\t" << KeyInput::Key << VK_TAB << false << false << "";
    // Qt reports Shift+Tab as Key_Backtab, even with no modifier. It becomes VK_TAB with shift
    // set, the same as the platform's Shift+Tab.
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << none << "" << KeyInput::Key << VK_TAB << false << true << "";
    // Ctrl+letter reaches the dialog as the letter's virtual key with ctrl set, not as its control
    // character "\x01".
    QTest::newRow("ctrl+a") << int(Qt::Key_A) << ctrl << "\x01" << KeyInput::Key << UINT('A') << true << false << "";
    // Clipboard keys come in two spellings each: Ctrl+V and Shift+Insert paste, Ctrl+C and
    // Ctrl+Insert copy, Ctrl+X and Shift+Delete cut.
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << ctrl << "\x16" << KeyInput::Paste << 0u << false << false << "";
    QTest::newRow("shift+insert") << int(Qt::Key_Insert) << shift << "" << KeyInput::Paste << 0u << false << false
                                  << "";
    QTest::newRow("ctrl+c") << int(Qt::Key_C) << ctrl << "\x03" << KeyInput::Copy << 0u << false << false << "";
    QTest::newRow("ctrl+insert") << int(Qt::Key_Insert) << ctrl << "" << KeyInput::Copy << 0u << false << false
                                 << "";
    QTest::newRow("ctrl+x") << int(Qt::Key_X) << ctrl << "\x18" << KeyInput::Cut << 0u << false << false << "";
    QTest::newRow("shift+delete") << int(Qt::Key_Delete) << shift << "" << KeyInput::Cut << 0u << false << false
                                  << "";
    // Undo and redo stay plain keys for the dialog to act on. Ctrl+Shift+Z differs from Ctrl+Z
    // only in its shift flag.
    QTest::newRow("ctrl+z undoes") << int(Qt::Key_Z) << ctrl << "\x1a" << KeyInput::Key << UINT('Z') << true << false
                                   << "";
    QTest::newRow("ctrl+shift+z redoes") << int(Qt::Key_Z) << (ctrl | shift) << "\x1a" << KeyInput::Key << UINT('Z')
                                         << true << true << "";
    QTest::newRow("ctrl+y redoes") << int(Qt::Key_Y) << ctrl << "\x19" << KeyInput::Key << UINT('Y') << true << false
                                   << "";
    QTest::newRow("page up") << int(Qt::Key_PageUp) << shift << "" << KeyInput::Key << VK_PRIOR << false << true
                             << "";
    QTest::newRow("ctrl+page down") << int(Qt::Key_PageDown) << ctrl << "" << KeyInput::Key << VK_NEXT << true
                                    << false << "";
    QTest::newRow("ctrl+left") << int(Qt::Key_Left) << ctrl << "" << KeyInput::Key << VK_LEFT << true << false << "";
    // Alt with a letter gives None, even though Qt still reports the text "f".
    QTest::newRow("alt+letter does nothing") << int(Qt::Key_F) << int(Qt::AltModifier) << "f" << KeyInput::None
                                             << 0u << false << false << "";
    QTest::newRow("f1 does nothing") << int(Qt::Key_F1) << none << "" << KeyInput::None << 0u << false << false
                                     << "";
}

void FrontEndRulesTest::keysMeanWhatTheDialogExpects() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(KeyInput::Kind, kind);
    QFETCH(uint, vk);
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(QString, typed);
    // The int modifiers are cast back to flags. The other columns are compared only for the kinds
    // that use them, so in other rows they are placeholders.
    const KeyInput input = TranslateKey(key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(input.kind, kind);
    if (kind == KeyInput::Key) {
        QCOMPARE(input.vk, vk);
        QCOMPARE(input.ctrl, ctrl);
        QCOMPARE(input.shift, shift);
    }
    if (kind == KeyInput::Type) QCOMPARE(input.text, typed);
}

void FrontEndRulesTest::fileDialogFilter() {
    // Platform filters are "description|patterns|" pairs ending in "||". Each becomes "description
    // (patterns)" joined by ";;". The description's own parenthesised patterns are dropped, and
    // "*.*" becomes "*".
    QCOMPARE(FileDialogFilter(u"所有文件(*.*)|*.*|文本文件(*.txt)|*.txt||"),
             QStringLiteral("所有文件 (*);;文本文件 (*.txt)"));
    // Patterns separated by ';' become separated by spaces inside Qt's parentheses.
    QCOMPARE(FileDialogFilter(u"Sources|*.cpp;*.h||"), QStringLiteral("Sources (*.cpp *.h)"));
    // An empty platform filter gives a null QString.
    QCOMPARE(FileDialogFilter(u""), QString());
}

namespace {
// Pictures of a program: bitmap 7 and icon 9, counting the requests.
class CountingArt : public ResourceArt {
public:
    // Answers only id 7, with 10 by 10 logical pixels, so the image is 10·dpr physical pixels: 20
    // by 20 at ratio 2.0. Every call is counted, including calls for missing ids.
    QImage Bitmap(int id, qreal dpr) const override {
        ++bitmaps;
        if (id != 7) return {};
        QImage image(qRound(10 * dpr), qRound(10 * dpr), QImage::Format_RGB888);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::red);
        return image;
    }
    // Answers only id 9, with a 16 by 16 blue icon. Each call is counted.
    QIcon Icon(int id) const override {
        ++icons;
        if (id != 9) return {};
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::blue);
        return QIcon(pixmap);
    }
    // Mutable because the overrides are const.
    mutable int bitmaps = 0;
    mutable int icons = 0;
};
}  // namespace

void FrontEndRulesTest::picturesComeFromTheProgram() {
    // Without a program's art every number is a missing picture.
    SetResourceArt(nullptr);
    // With no art installed (nullptr), every lookup gives a null picture.
    QVERIFY(BitmapResource(7, 1.0).isNull());
    QVERIFY(IconResource(9).isNull());
    CountingArt art;
    SetResourceArt(&art);
    // Sizes are physical pixels: ratio 1.0 gives 10, ratio 2.0 gives 20, from the same bitmap id.
    QCOMPARE(BitmapResource(7, 1.0).size(), QSize(10, 10));
    QCOMPARE(BitmapResource(7, 2.0).size(), QSize(20, 20));
    QVERIFY(BitmapResource(8, 1.0).isNull());
    QVERIFY(!IconResource(9).isNull());
    QVERIFY(IconResource(10).isNull());
    // A picture is drawn once for each pixel ratio.
    const int bitmaps = art.bitmaps;
    const int icons = art.icons;
    QCOMPARE(BitmapResource(7, 1.0).size(), QSize(10, 10));
    QVERIFY(!IconResource(9).isNull());
    QCOMPARE(art.bitmaps, bitmaps);
    QCOMPARE(art.icons, icons);
    // Clearing the art also drops what was kept: bitmap 7 at 1.0 was kept earlier, yet is null
    // afterwards.
    SetResourceArt(nullptr);
    QVERIFY(BitmapResource(7, 1.0).isNull());
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FrontEndRulesTest)
#include "FrontEndRulesTest.moc"
