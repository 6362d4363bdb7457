// Input methods in the main window, as Qt hands their work to the widgets:
// the text box tells the input method where its caret is after every change,
// shows the text being composed inline and hands the committed text to the
// model; the boxes for digits and hex digits take no input method.
// tests/gui/input-method-check.sh runs the same with a real IBus.
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;
using qtfront::PlainTextBox;

namespace {

// What Qt asks a widget before it lets an input method near it.
QVariant Query(QWidget* widget, Qt::InputMethodQuery query) {
    QInputMethodQueryEvent event(query);
    QApplication::sendEvent(widget, &event);
    return event.value(query);
}

}  // namespace

class InputMethodTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::SetDesktop(&m_desktop); }
    void init();
    void cleanup();

    void inputMethodFollowsTheCaret();
    void composedTextShowsInlineAndTheCommitGoesToTheModel();
    void queriesAtTheEndOfATextEndingInALineBreak();
    void boxesOfDigitsTakeNoInputMethod();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QString Model(int id) const { return QString::fromStdU16String(m_dialog->GetDlgItemText(id)); }
    // The caret's rectangle in the window, as the input method should have it.
    QRect CaretInWindow(PlainTextBox* box) const {
        return QRect(box->viewport()->mapTo(m_window.get(), box->CaretRect().topLeft()), box->CaretRect().size());
    }

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void InputMethodTest::init() {
    OpenFreshMainWindow(m_desktop, m_dialog, m_window);
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
}

void InputMethodTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void InputMethodTest::inputMethodFollowsTheCaret() {
    auto* box = qobject_cast<PlainTextBox*>(W(IDC_TEXT));
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QInputMethod* im = QGuiApplication::inputMethod();
    QSignalSpy moved(im, &QInputMethod::cursorRectangleChanged);
    QList<QRect> seen;
    for (const QChar c : QStringLiteral("The quick brown fox ")) {
        const int before = moved.size();
        QTest::keyClick(box, c.toLatin1());
        // Told at once, and what it is told is where the caret now is.
        QVERIFY(moved.size() > before);
        QCOMPARE(im->cursorRectangle().toRect(), CaretInWindow(box));
        seen << im->cursorRectangle().toRect();
    }
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("The quick brown fox "));
    QVERIFY(seen.last() != seen.first());
    // The surrounding text and the caret in it.
    QCOMPARE(Query(box, Qt::ImSurroundingText).toString(), QStringLiteral("The quick brown fox "));
    QCOMPARE(Query(box, Qt::ImCursorPosition).toInt(), 20);
    // A selection made with the keys is told too.
    const int before = moved.size();
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(moved.size() > before);
    QCOMPARE(Query(box, Qt::ImAnchorPosition).toInt(), 20);
    QCOMPARE(Query(box, Qt::ImCursorPosition).toInt(), box->Position());
    QCOMPARE(Query(box, Qt::ImCurrentSelection).toString(),
             box->Text().mid(box->Position(), 20 - box->Position()));
    QCOMPARE(im->cursorRectangle().toRect(), CaretInWindow(box));
}

void InputMethodTest::composedTextShowsInlineAndTheCommitGoesToTheModel() {
    auto* box = qobject_cast<PlainTextBox*>(W(IDC_TEXT));
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("abcdefghij0123456789"));
    for (int i = 0; i < 5; ++i) QTest::keyClick(box, Qt::Key_Left);
    const QRect caret = box->CaretRect();
    const QImage plain = box->viewport()->grab().toImage();

    // Composing: the model's text stays; the box shows it inline, with the
    // input method's cursor after "zhong".
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QInputMethodEvent composing(QStringLiteral("zhong wen"),
                                {{QInputMethodEvent::TextFormat, 0, 9, underline},
                                 {QInputMethodEvent::Cursor, 5, 1, QVariant()}});
    QApplication::sendEvent(box, &composing);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("abcdefghij0123456789"));
    QCOMPARE(box->Preedit(), QStringLiteral("zhong wen"));
    const int zhong = box->fontMetrics().horizontalAdvance(QStringLiteral("zhong"));
    QVERIFY2(qAbs(box->CaretRect().left() - (caret.left() + zhong)) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(box->CaretRect().left()).arg(caret.left() + zhong)));
    QCOMPARE(Query(box, Qt::ImCursorRectangle).toRect().left(),
             box->CaretRect().left() + box->viewport()->x());
    // The characters after the caret moved right by the composed text: the
    // picture of "56789" shows again that far to the right, give or take the
    // rounding of a pixel.
    const QImage composed = box->viewport()->grab().toImage();
    const qreal ratio = plain.devicePixelRatio();
    const int shift = box->fontMetrics().horizontalAdvance(QStringLiteral("zhong wen"));
    // Above the baseline, clear of the composed text's underline.
    const QRect after(caret.left() + 2, caret.top(), box->fontMetrics().horizontalAdvance(QStringLiteral("56789")),
                      box->fontMetrics().ascent());
    const QImage rest = plain.copy(QRect(after.topLeft() * ratio, after.size() * ratio));
    auto differenceAt = [&](int dx) {
        const QImage moved = composed.copy(QRect(after.translated(dx, 0).topLeft() * ratio, after.size() * ratio));
        qint64 sum = 0;
        for (int y = 0; y < rest.height(); ++y)
            for (int x = 0; x < rest.width(); ++x)
                sum += qAbs(qGray(rest.pixel(x, y)) - qGray(moved.pixel(x, y)));
        return sum;
    };
    // Glyphs at other fractions of a pixel differ a little; any other place
    // differs much more.
    const qint64 there = std::min({differenceAt(shift - 1), differenceAt(shift), differenceAt(shift + 1)});
    for (int dx : {0, shift - 4, shift - 3, shift + 3, shift + 4})
        QVERIFY2(there * 4 < differenceAt(dx), qPrintable(QStringLiteral("%1: %2").arg(dx).arg(differenceAt(dx))));

    // The commit goes to the model at the caret, and the handlers run.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(box, &commit);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("abcdefghij01234中文56789"));
    QCOMPARE(box->Preedit(), QString());
    QCOMPARE(box->Position(), 17);
    QVERIFY(Model(IDC_UNICODE).contains(QStringLiteral("4E2D,  6587,  ")));
    QCOMPARE(Query(box, Qt::ImCursorPosition).toInt(), 17);
    QCOMPARE(Query(box, Qt::ImTextBeforeCursor).toString().right(2), QStringLiteral("中文"));
}

void InputMethodTest::queriesAtTheEndOfATextEndingInALineBreak() {
    // With the caret after the last line break, the input method sees the
    // empty last paragraph; before the caret, the text up to it.
    const struct {
        Qt::InputMethodQuery query;
        QVariant argument;
        QVariant expected;
    } kQueries[] = {
        {Qt::ImSurroundingText, {}, QString()},
        {Qt::ImCursorPosition, {}, 0},
        {Qt::ImAnchorPosition, {}, 0},
        {Qt::ImTextBeforeCursor, {}, QString()},
        {Qt::ImTextBeforeCursor, 10, QStringLiteral("ab\n")},
        {Qt::ImTextAfterCursor, {}, QString()},
        {Qt::ImTextAfterCursor, 10, QString()},
    };
    auto check = [&](PlainTextBox* box, const char* where) {
        QCOMPARE(box->Position(), box->TextLength());
        for (const auto& q : kQueries) {
            const QVariant answer = box->inputMethodQuery(q.query, q.argument);
            QVERIFY2(answer == q.expected, qPrintable(QStringLiteral("%1, query %2 (%3): %4")
                                                          .arg(QLatin1String(where))
                                                          .arg(int(q.query))
                                                          .arg(q.argument.toString(), answer.toString())));
        }
    };

    // Pasted in the window: the model holds "ab\r\n", the box "ab\n".
    auto* box = qobject_cast<PlainTextBox*>(W(IDC_TEXT));
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QGuiApplication::clipboard()->setText(QStringLiteral("ab\n"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Model(IDC_TEXT), QStringLiteral("ab\r\n"));
    check(box, "window");

    // A box showing its owner's characters in place, with half a surrogate
    // pair just past their end: nothing past the end is read.
    const char16_t owned[] = u"ab\n\xDC00";
    PlainTextBox alone;
    alone.resize(200, 100);
    alone.ShowText(QStringView(owned, 3), 0, 0, 3, {});
    alone.SetSelection(3, 3);
    check(&alone, "in place");
}

void InputMethodTest::boxesOfDigitsTakeNoInputMethod() {
    const struct {
        int id;
        Qt::InputMethodHints hint;
    } boxes[] = {
        {kBitCellIds[0], Qt::ImhDigitsOnly},  {kBitCellIds[63], Qt::ImhDigitsOnly},
        {IDC_DEC, Qt::ImhDigitsOnly},         {IDC_OPERAND_DEC, Qt::ImhDigitsOnly},
        {IDC_SHIFT_COUNT, Qt::ImhDigitsOnly}, {IDC_RANGE_START, Qt::ImhDigitsOnly},
        {IDC_RANGE_END, Qt::ImhDigitsOnly},   {IDC_HEX, Qt::ImhLatinOnly},
        {IDC_OPERAND_HEX, Qt::ImhLatinOnly},  {IDC_UNICODE, Qt::ImhLatinOnly},
        {IDC_ANSI, Qt::ImhLatinOnly},         {IDC_UTF8, Qt::ImhLatinOnly},
    };
    for (const auto& box : boxes) {
        QWidget* w = W(box.id);
        const QString name = QString::number(box.id);
        QVERIFY2(w->inputMethodHints() & box.hint, qPrintable(name));
        QVERIFY2(w->inputMethodHints() & Qt::ImhNoPredictiveText, qPrintable(name));
        QVERIFY2(!Query(w, Qt::ImEnabled).toBool(), qPrintable(name));
    }
    QVERIFY(Query(W(IDC_TEXT), Qt::ImEnabled).toBool());
    QCOMPARE(Query(W(IDC_TEXT), Qt::ImHints).toInt() & Qt::ImhLatinOnly, 0);

    // So letters typed in the hex box are keys, straight to the model.
    QTest::mouseClick(W(IDC_HEX), Qt::LeftButton);
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("ff"));
    QCOMPARE(Model(IDC_DEC), QStringLiteral("255"));
}

QTEST_MAIN(InputMethodTest)
#include "InputMethodTest.moc"
