// The multi-line text box for long texts: where it wraps, that a change
// wraps again exactly as a fresh wrap would, and that what it shows, hits
// and asks for matches its text.
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <random>
#include <vector>

#include "qt/textbox/PlainTextBox.h"
#include "qt/textbox/WrappedLines.h"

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

QTEST_MAIN(TextBoxTest)
#include "TextBoxTest.moc"
