// The multi-line text box for long texts: where it wraps, that a change
// wraps again exactly as a fresh wrap would, that what it shows, hits and
// asks for matches its text, and that a text with "\r\n" line breaks shows
// and counts each as one break.
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <random>
#include <vector>

#include "qt/textbox/LineBreakPairs.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/textbox/WrappedLines.h"
#include "qt/views/EditMapping.h"

using qtfront::LineBreakPairs;
using qtfront::PlainTextBox;
using qtfront::WrappedLines;

namespace {

// Ten pixels a character, twenty an ideograph or a character beyond the
// first plane, ten a combining accent.
double FixedWidth(char32_t c) { return c >= 0x2E80 ? 20 : 10; }

std::vector<int> Starts(const WrappedLines& lines) {
    std::vector<int> starts;
    for (int i = 0; i < lines.Count(); ++i) starts.push_back(lines.Start(i));
    return starts;
}

// Empty when the pairs map every position of `text` as a scan of the whole
// text does (the way positions were mapped before the pairs were kept).
QString PairsMismatch(const LineBreakPairs& pairs, const QString& text) {
    const std::u16string whole = text.toStdU16String();
    const int shownSize = qtfront::ShownPosition(whole, true, static_cast<int>(text.size()));
    for (int pos = 0; pos <= text.size(); ++pos)
        if (pairs.ShownAt(pos) != qtfront::ShownPosition(whole, true, pos))
            return QStringLiteral("text position %1 shows at %2, not %3")
                .arg(pos).arg(pairs.ShownAt(pos)).arg(qtfront::ShownPosition(whole, true, pos));
    for (int shown = 0; shown <= shownSize; ++shown)
        if (pairs.TextAt(shown) != qtfront::ControlPosition(whole, true, shown))
            return QStringLiteral("shown position %1 is text position %2, not %3")
                .arg(shown).arg(pairs.TextAt(shown)).arg(qtfront::ControlPosition(whole, true, shown));
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void wrapsWhereTheLineIsFull_data();
    void wrapsWhereTheLineIsFull();
    void changedTextWrapsAsAFreshWrap();
    void boxKeepsSelectionAndScrollForTheSameText();
    void shownLinesFitAndPointsHitTheirPositions();
    void onlyWholeLinesShow();
    void inputMethodTextIsAskedForNotApplied();
    void pairsFollowAnEditAsAWholeScan_data();
    void pairsFollowAnEditAsAWholeScan();
    void pairedBreaksWrapAsOneBreakThroughEdits();
    void boxCountsAPairAsOneCharacter();
};

void TextBoxTest::wrapsWhereTheLineIsFull_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<int>>("starts");
    // The lines are 100 pixels wide: ten characters.
    QTest::newRow("after the last blank that fits") << "aaaa bbbb cccc" << std::vector<int>{0, 10};
    QTest::newRow("a word longer than the line") << QString(25, u'x') << std::vector<int>{0, 10, 20};
    QTest::newRow("blanks hang past the edge") << "aaaaaaaaaa   b" << std::vector<int>{0, 13};
    QTest::newRow("line breaks") << "ab\ncd\n" << std::vector<int>{0, 3, 6};
    QTest::newRow("between ideographs") << "中文中文中文" << std::vector<int>{0, 5};
    QTest::newRow("ideograph after a word") << "aaaaaaaaa中" << std::vector<int>{0, 9};
    QTest::newRow("accent stays with its letter") << "aaaaaaaaaa\u0301b" << std::vector<int>{0, 11};
    QTest::newRow("surrogate pair stays whole") << "aaaaaaaaa\U0001F600a" << std::vector<int>{0, 9};
    QTest::newRow("empty") << "" << std::vector<int>{0};
}

void TextBoxTest::wrapsWhereTheLineIsFull() {
    QFETCH(QString, text);
    QFETCH(std::vector<int>, starts);
    WrappedLines lines(FixedWidth);
    lines.Wrap(text, 100);
    QCOMPARE(Starts(lines), starts);
    QCOMPARE(lines.LineOf(static_cast<int>(text.size())), lines.Count() - 1);
}

void TextBoxTest::changedTextWrapsAsAFreshWrap() {
    // Random edits of every size and place on a long text of words, breaks
    // and ideographs: wrapping again from the change must give the lines of
    // a wrap from scratch.
    std::mt19937 random(20261215);
    const QString pieces[] = {QStringLiteral("word "), QStringLiteral("0041,  "), QStringLiteral("中文"),
                              QStringLiteral("\n"), QStringLiteral("longerwordthanaline "), QStringLiteral("  ")};
    auto randomText = [&](int parts) {
        QString text;
        for (int i = 0; i < parts; ++i) text += pieces[random() % std::size(pieces)];
        return text;
    };
    QString text = randomText(400);
    WrappedLines incremental(FixedWidth);
    incremental.Wrap(text, 100);
    for (int step = 0; step < 500; ++step) {
        const int start = static_cast<int>(random() % (text.size() + 1));
        const int removed = std::min(static_cast<int>(random() % 30), static_cast<int>(text.size()) - start);
        const QString inserted = randomText(static_cast<int>(random() % 4));
        text.replace(start, removed, inserted);
        incremental.Update(text, start, start + removed, start + static_cast<int>(inserted.size()));
        WrappedLines fresh(FixedWidth);
        fresh.Wrap(text, 100);
        QVERIFY2(Starts(incremental) == Starts(fresh), qPrintable(QStringLiteral("step %1").arg(step)));
    }
}

void TextBoxTest::boxKeepsSelectionAndScrollForTheSameText() {
    PlainTextBox box;
    box.resize(200, 60);
    box.show();
    QString text;
    for (int i = 0; i < 300; ++i) text += QStringLiteral("%1,  ").arg(i, 4, 16, QLatin1Char('0'));
    box.SetText(text);
    QVERIFY(box.LineCount() > 20);
    box.SetSelection(10, 4);
    box.ScrollToBottom();
    QScrollBar* bar = box.verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(bar->maximum() > 0);

    box.SetText(QString(text));
    QCOMPARE(box.Anchor(), 10);
    QCOMPARE(box.Position(), 4);
    QCOMPARE(bar->value(), bar->maximum());

    // A text changed at its end keeps the lines in view where they were.
    const int first = box.FirstVisibleLine();
    box.SetText(text + QStringLiteral("0FFF,  "));
    QCOMPARE(box.FirstVisibleLine(), first);
    QCOMPARE(box.Text().size(), text.size() + 7);
    // A shorter text takes the selection back within it.
    box.SetSelection(5, static_cast<int>(text.size()));
    box.SetText(QStringLiteral("ab"));
    QCOMPARE(box.Anchor(), 2);
    QCOMPARE(box.Position(), 2);
    QCOMPARE(box.LineCount(), 1);
    QCOMPARE(bar->maximum(), 0);
}

void TextBoxTest::shownLinesFitAndPointsHitTheirPositions() {
    PlainTextBox box;
    box.resize(230, 200);
    box.show();
    box.SetText(QStringLiteral("The quick brown fox 跳过了懒狗 jumps\tover the lazy dog; 0041,  4E2D,  E4 B8 AD,  "
                               "supercalifragilisticexpialidociously long words\nand a second paragraph."));
    const QFontMetricsF metrics(box.font());
    const double width = box.viewport()->width();
    for (int line = 0; line < box.LineCount(); ++line) {
        const int start = box.LineStart(line);
        const int end = line + 1 < box.LineCount() ? box.LineStart(line + 1) : static_cast<int>(box.Text().size());
        const QString shown = box.Text().mid(start, end - start).trimmed();
        if (shown.contains(u'\t')) continue;  // tab stops are not plain advances
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
    }
    // Each position of the lines in view is where a click at its caret goes.
    for (int pos = 0; pos <= box.Text().size(); ++pos) {
        const QRect caret = box.CaretRectAt(pos);
        if (caret.bottom() > box.viewport()->height()) break;
        QCOMPARE(box.PositionAt(caret.center()), pos);
    }
}

void TextBoxTest::onlyWholeLinesShow() {
    PlainTextBox box;
    box.show();
    box.SetText(QStringLiteral("MMMMMMMM\n").repeated(20));
    const int lineHeight = QFontMetrics(box.font()).lineSpacing();
    // Heights from one line to four, at every pixel between.
    for (int height = 2 * lineHeight; height <= 5 * lineHeight; ++height) {
        box.resize(200, height);
        box.verticalScrollBar()->setValue(0);
        const int top = box.CaretRectAt(0).top();
        const int whole = (box.viewport()->height() - top) / lineHeight;
        const QString name = QStringLiteral("height %1, %2 whole lines").arg(height).arg(whole);
        QCOMPARE(box.verticalScrollBar()->pageStep(), whole);
        // Ink in every whole line; none below the last.
        const QImage image = box.viewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRgb blank = image.pixel(image.width() - 1, image.height() - 1);
        auto inkIn = [&](int from, int to) {
            for (int y = int(from * ratio); y < std::min(image.height(), int(to * ratio)); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != blank) return true;
            return false;
        };
        for (int line = 0; line < whole; ++line)
            QVERIFY2(inkIn(top + line * lineHeight, top + (line + 1) * lineHeight), qPrintable(name));
        QVERIFY2(!inkIn(top + whole * lineHeight, box.viewport()->height()), qPrintable(name));
        // A click below the last whole line lands on it.
        const int below = box.PositionAt(QPoint(5, box.viewport()->height() - 1));
        QCOMPARE(box.CaretRectAt(below).top(), top + (whole - 1) * lineHeight);
    }
}

void TextBoxTest::inputMethodTextIsAskedForNotApplied() {
    PlainTextBox box;
    box.SetText(QStringLiteral("abcdef"));
    box.SetSelection(4, 1);
    QSignalSpy asked(&box, &PlainTextBox::EditRequested);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中"));
    QApplication::sendEvent(&box, &commit);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0][0].toInt(), 1);
    QCOMPARE(asked[0][1].toInt(), 4);
    QCOMPARE(asked[0][2].toString(), QStringLiteral("中"));
    QCOMPARE(box.Text(), QStringLiteral("abcdef"));
    // Composing alone asks for nothing, not even to clear the selection.
    QInputMethodEvent composing(QStringLiteral("zh"), {});
    QApplication::sendEvent(&box, &composing);
    QCOMPARE(asked.size(), 1);
}

void TextBoxTest::pairsFollowAnEditAsAWholeScan_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("pair added") << "abcd" << 2 << 0 << "\r\n";
    QTest::newRow("pair removed") << "ab\r\ncd" << 2 << 2 << "";
    QTest::newRow("its \\n removed: a lone \\r") << "ab\r\ncd" << 3 << 1 << "";
    QTest::newRow("its \\r removed: a lone \\n") << "ab\r\ncd" << 2 << 1 << "";
    QTest::newRow("typed inside a pair") << "ab\r\ncd" << 3 << 0 << "x";
    QTest::newRow("pair replaced across its middle") << "a\r\nb\r\nc" << 2 << 3 << "\r";
    QTest::newRow("\\n after a lone \\r makes a pair") << "ab\rcd" << 3 << 0 << "\n";
    QTest::newRow("\\r before a lone \\n makes a pair") << "ab\ncd" << 2 << 0 << "\r";
    QTest::newRow("a run of returns") << "a\r\r\r\nb" << 2 << 1 << "\n\r";
    QTest::newRow("before the first pair") << "\r\nab\r\n" << 0 << 0 << "x";
    QTest::newRow("after the last pair") << "ab\r\n" << 4 << 0 << "x\r";
    QTest::newRow("pairs after the change move") << "x\r\ny\r\nz" << 0 << 1 << "longer";
    QTest::newRow("pairs before the change stay") << "x\r\ny\r\nz" << 6 << 1 << "";
    QTest::newRow("whole text replaced") << "a\r\nb\r\n" << 0 << 6 << "\r\n\r\n\n";
    QTest::newRow("text emptied") << "a\r\nb" << 0 << 4 << "";
}

void TextBoxTest::pairsFollowAnEditAsAWholeScan() {
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    LineBreakPairs pairs;
    pairs.Update(before, 0, 0, static_cast<int>(before.size()));
    QCOMPARE(PairsMismatch(pairs, before), QString());
    const QString after = QString(before).replace(start, removed, inserted);
    pairs.Update(after, start, start + removed, start + static_cast<int>(inserted.size()));
    QCOMPARE(PairsMismatch(pairs, after), QString());
}

void TextBoxTest::pairedBreaksWrapAsOneBreakThroughEdits() {
    // Random edits, which cut pairs and make them, on a text of words and
    // line breaks of every kind: the lines wrapped from each change, read
    // as shown positions, are those of the shown text wrapped from scratch,
    // and the pairs still map as a whole scan does.
    std::mt19937 random(20261216);
    const QString pieces[] = {QStringLiteral("word "), QStringLiteral("中文"), QStringLiteral("\r\n"),
                              QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("longerwordthanaline ")};
    auto randomText = [&](int parts) {
        QString text;
        for (int i = 0; i < parts; ++i) text += pieces[random() % std::size(pieces)];
        return text;
    };
    QString text = randomText(150);
    WrappedLines lines(FixedWidth);
    lines.Wrap(text, 100);
    LineBreakPairs pairs;
    pairs.Update(text, 0, 0, static_cast<int>(text.size()));
    for (int step = 0; step < 300; ++step) {
        const int start = static_cast<int>(random() % (text.size() + 1));
        const int removed = std::min(static_cast<int>(random() % 8), static_cast<int>(text.size()) - start);
        const QString inserted = randomText(static_cast<int>(random() % 3));
        text.replace(start, removed, inserted);
        const int newEnd = start + static_cast<int>(inserted.size());
        lines.Update(text, start, start + removed, newEnd);
        pairs.Update(text, start, start + removed, newEnd);
        const QString name = QStringLiteral("step %1").arg(step);
        QVERIFY2(PairsMismatch(pairs, text).isEmpty(), qPrintable(name + QLatin1String(": ") + PairsMismatch(pairs, text)));
        std::vector<int> shownStarts;
        for (int start : Starts(lines)) shownStarts.push_back(pairs.ShownAt(start));
        WrappedLines fresh(FixedWidth);
        fresh.Wrap(QString::fromStdU16String(qtfront::ShownText(text.toStdU16String(), true)), 100);
        QVERIFY2(shownStarts == Starts(fresh), qPrintable(name));
    }
}

void TextBoxTest::boxCountsAPairAsOneCharacter() {
    PlainTextBox box;
    box.resize(300, 120);
    box.show();
    // Shown in place, as the owner keeps it; a lone "\r" is a break too.
    QString text = QStringLiteral("ab\r\nab\r\n\r\nef\rg");
    box.ShowText(text, 0, 0, static_cast<int>(text.size()), {});
    QCOMPARE(box.Text(), QStringLiteral("ab\nab\n\nef\ng"));
    QCOMPARE(box.TextLength(), 11);
    QCOMPARE(box.CharAt(2), QChar(u'\n'));
    QCOMPARE(box.CharAt(9), QChar(u'\n'));
    QCOMPARE(box.Part(1, 4), QStringLiteral("b\nab"));
    QCOMPARE(box.LineCount(), 5);
    QList<int> starts;
    for (int line = 0; line < box.LineCount(); ++line) starts << box.LineStart(line);
    QCOMPARE(starts, (QList<int>{0, 3, 6, 7, 10}));
    // The box's positions and the text's, the middle of a pair before it.
    QCOMPARE(box.ShownPosition(3), 2);
    QCOMPARE(box.ShownPosition(4), 3);
    QCOMPARE(box.TextPosition(3), 4);
    QCOMPARE(box.TextPosition(11), static_cast<int>(text.size()));

    // A selection, a caret on a line of its own and the keys that move by
    // lines, all in the box's positions.
    box.SetSelection(1, 6);
    QCOMPARE(box.Anchor(), 1);
    QCOMPARE(box.Position(), 6);
    QCOMPARE(box.CaretLine(), 2);
    QCOMPARE(box.LineMoveTarget(PlainTextBox::LineMove::End, 0), 2);
    QCOMPARE(box.LineMoveTarget(PlainTextBox::LineMove::Down, 1), 4);
    QCOMPARE(box.LineMoveTarget(PlainTextBox::LineMove::Up, 7), 6);
    QCOMPARE(box.PositionAt(box.CaretRectAt(4).center()), 4);
    QCOMPARE(box.PositionAt(box.CaretRectAt(8).center()), 8);
    // An input method's text is asked for in them too.
    QSignalSpy asked(&box, &PlainTextBox::EditRequested);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("X"));
    QApplication::sendEvent(&box, &commit);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0][0].toInt(), 1);
    QCOMPARE(asked[0][1].toInt(), 6);

    // Changed in place: the first pair goes, and the caret at the end stays
    // within the text; then a character goes in between the halves of a
    // pair, which leaves two lone breaks.
    box.SetSelection(11, 11);
    QString shorter = QStringLiteral("abab\r\n\r\nef\rg");
    box.ShowText(shorter, 2, 4, 2, u"\r\n");
    QCOMPARE(box.Text(), QStringLiteral("abab\n\nef\ng"));
    QCOMPARE(box.LineCount(), 4);
    QCOMPARE(box.Position(), box.TextLength());
    QString split = QStringLiteral("abab\rX\n\r\nef\rg");
    box.ShowText(split, 5, 5, 6, {});
    QCOMPARE(box.Text(), QStringLiteral("abab\nX\n\nef\ng"));
    QCOMPARE(box.LineCount(), 5);
    QCOMPARE(box.LineStart(1), 5);
}

QTEST_MAIN(TextBoxTest)
#include "TextBoxTest.moc"
