// How the real windows look, read from their pixels: the colours of the
// cells and the decimal boxes, the background picture behind the controls
// that let it show, labels that stand apart, and texts that show whole, clear
// of each other and of their frames. The same checks run again in child
// processes at every scale from 1 to 2 in steps of a quarter, in Chinese and
// in English.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <cstdio>
#include <memory>

#include "WindowPicture.h"
#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"
#include "qt/desktop/Translation.h"
#include <QAbstractButton>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QScreen>

using qtfront::DialogWindow;

namespace {

const QColor kGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);

// Every pixel of a rectangle's outline has the colour; the first one that
// does not, otherwise an empty string.
QString OutlineOf(const WindowPicture& picture, const QRect& r, const QColor& colour) {
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y : {r.top(), r.bottom()})
            if (picture.At(x, y) != colour) return QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(picture.At(x, y).name());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x : {r.left(), r.right()})
            if (picture.At(x, y) != colour) return QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(picture.At(x, y).name());
    return {};
}

// "zh" or "en": the language of this run, for the pictures' names.
QString Language() { return qtfront::CurrentLanguage() == qtfront::UiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh"); }

}  // namespace

class WindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cellsAndDecimalBoxesShowTheirColours();
    void pictureShowsThroughTheTransparentLookControls();
    void bitNumberLabelsStandApart();
    void decimalBoxesShowTheLongestValueWhole();
    void aboutBoxShowsEveryTextWhole();
    void asciiChartIsDrawnForTheScreen();
    void captionsStandClearOfTheirNeighboursAndFrames();
    void charactersOfACaptionDoNotTouch();
    void reportWindowSize();
    void layoutHoldsAtEveryScaleAndInBothLanguages();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(W(id)); }
    void TypeInto(int id, const QString& text);

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void WindowLookTest::initTestCase() {
    platform::SetDesktop(&m_desktop);
    if (qgetenv("BW_LANG") == "en") qtfront::InstallTranslations(qtfront::UiLanguage::English);
}

void WindowLookTest::init() { OpenFreshMainWindow(m_desktop, m_dialog, m_window); }

void WindowLookTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void WindowLookTest::TypeInto(int id, const QString& text) {
    QTest::mouseClick(W(id), Qt::LeftButton);
    QTest::keyClick(W(id), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W(id), text);
}

void WindowLookTest::cellsAndDecimalBoxesShowTheirColours() {
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("5"));  // bits 0 and 2 set, bit 1 clear
    QGuiApplication::clipboard()->setText(QStringLiteral("Overflow"));
    QTest::mouseClick(W(IDC_OPERAND_DEC), Qt::LeftButton);
    QTest::keyClick(W(IDC_OPERAND_DEC), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(W(IDC_OPERAND_DEC), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit(IDC_OPERAND_DEC)->text(), QStringLiteral("Overflow"));
    QTest::mouseClick(W(IDC_HEX), Qt::LeftButton);  // no box of the check has the focus
    QTest::qWait(50);

    const WindowPicture picture(m_window.get());
    struct Case {
        QWidget* box;
        QColor colour;
    };
    const Case cases[] = {
        {W(kBitCellIds[0]), kGrey},  {W(kBitCellIds[2]), kGrey}, {W(kBitCellIds[1]), kWhite},
        {W(kBitCellIds[40]), kWhite}, {W(IDC_OPERAND_DEC), kGrey},
    };
    for (const Case& c : cases) {
        const QRect r = picture.RectOf(c.box);
        // The one-pixel outline just inside the frame, and the face, are
        // the colour; the frame itself is drawn around them.
        const QString wrong = OutlineOf(picture, r.adjusted(1, 1, -2, -2), c.colour);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("box %1: %2").arg(c.box->objectName(), wrong)));
        QCOMPARE(picture.At(r.left() + 2, r.top() + 2), c.colour);
        QVERIFY(picture.At(r.left(), r.center().y()) != c.colour);
    }
    // A decimal box without the marker has the standard look.
    const QRect dec = picture.RectOf(W(IDC_DEC));
    QCOMPARE(picture.At(dec.right() - 4, dec.center().y()), W(IDC_DEC)->palette().color(QPalette::Base));
    QCOMPARE(Edit(IDC_DEC)->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // Up in a cell turns it grey at once.
    QTest::mouseClick(W(kBitCellIds[1]), Qt::LeftButton);
    QTest::keyClick(W(kBitCellIds[1]), Qt::Key_Up);
    QTest::mouseClick(W(IDC_HEX), Qt::LeftButton);
    const WindowPicture after(m_window.get());
    QCOMPARE(after.At(after.RectOf(W(kBitCellIds[1])).left() + 2, after.RectOf(W(kBitCellIds[1])).top() + 2), kGrey);
}

void WindowLookTest::pictureShowsThroughTheTransparentLookControls() {
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    QTest::mouseClick(W(IDC_HEX), Qt::LeftButton);
    QTest::mouseMove(W(IDC_HEX));
    QTest::qWait(50);
    const QPixmap& tile = m_window->Background();
    QVERIFY(!tile.isNull());
    // Drawn for the screen, not scaled up.
    QCOMPARE(tile.devicePixelRatio(), m_window->devicePixelRatioF());
    const WindowPicture picture(m_window.get());

    const int seeThrough[] = {IDC_ASCII, IDC_ENCODING_PANEL, 1164, 1165, 1166, 1167, 1172, 1174, 1175,
                              1179,      1180,               1183, 1184, 1187, 1188, 1200, 1201};
    for (int id : seeThrough) {
        const double share = picture.PictureShare(tile, picture.RectOf(W(id)));
        QVERIFY2(share > 0.3, qPrintable(QStringLiteral("%1 shows %2 of the picture").arg(id).arg(share)));
    }
    for (int id : {IDC_CALC, IDC_CLEAR, IDC_HELP_BUTTON}) {
        const double share = picture.PictureShare(tile, picture.RectOf(W(id)));
        QVERIFY2(share < 0.1, qPrintable(QStringLiteral("%1 shows %2 of the picture").arg(id).arg(share)));
    }
    // Labels and group captions are drawn straight on the picture.
    const QRect label = picture.RectOf(W(1112));
    QVERIFY(picture.PictureShare(tile, label) > 0.5);
    for (int group : {IDC_BITOPS_GROUP, IDC_ENCODING_GROUP, 1168}) {
        QRect caption = picture.RectOf(W(group));
        caption.setHeight(W(group)->fontMetrics().height());
        QVERIFY2(picture.PictureShare(tile, caption) > 0.5, qPrintable(QString::number(group)));
    }
}

void WindowLookTest::bitNumberLabelsStandApart() {
    for (int top : {4, 34}) {
        QList<const QLabel*> labels;
        for (const auto& c : m_dialog->Controls())
            if (c->Kind() == platform::ControlKind::Static && c->Template().y == top)
                labels << qobject_cast<const QLabel*>(W(c->GetDlgCtrlID()));
        QCOMPARE(labels.size(), 32);
        // Where each label's digits are inked, centred in the label.
        QList<QPair<qreal, qreal>> ink;
        for (const QLabel* label : labels) {
            const QFontMetricsF metrics(label->font());
            const QRectF tight = metrics.tightBoundingRect(label->text());
            const qreal x = label->x() + (label->width() - metrics.horizontalAdvance(label->text())) / 2;
            ink.append({x + tight.left(), x + tight.right()});
        }
        // Between two numbers there is at least the room of a blank, so that
        // "59 58" reads as two numbers.
        const qreal blank = QFontMetricsF(labels[0]->font()).horizontalAdvance(QLatin1Char(' '));
        for (int i = 0; i + 1 < 32; ++i) {
            const qreal gap = ink[i + 1].first - ink[i].second;
            QVERIFY2(gap >= blank, qPrintable(QStringLiteral("\"%1 %2\": %3 < %4")
                                                  .arg(labels[i]->text(), labels[i + 1]->text())
                                                  .arg(gap)
                                                  .arg(blank)));
        }
    }
}

void WindowLookTest::decimalBoxesShowTheLongestValueWhole() {
    const QString longest = QStringLiteral("18446744073709551615");
    for (int id : {IDC_DEC, IDC_OPERAND_DEC}) {
        TypeInto(id, longest);
        QLineEdit* box = Edit(id);
        QCOMPARE(box->text(), longest);
        // At Home the box shows the text from its start. Were the text too
        // long, End would scroll it and the caret would move by less than
        // the whole text's width.
        QTest::keyClick(box, Qt::Key_Home);
        const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        QTest::keyClick(box, Qt::Key_End);
        const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        const qreal width = QFontMetricsF(box->font()).horizontalAdvance(longest);
        QVERIFY2(qAbs(end - start - width) <= 1.5,
                 qPrintable(QStringLiteral("%1: the caret moves by %2 over %3").arg(id).arg(end - start).arg(width)));
    }
}

void WindowLookTest::aboutBoxShowsEveryTextWhole() {
    CAboutDlg about;
    std::unique_ptr<DialogWindow> window = m_desktop.Open(about);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    int texts = 0;
    for (const QLabel* label : labels) {
        if (!label->pixmap().isNull()) {
            // The icon is drawn for the screen, not scaled up.
            QCOMPARE(label->pixmap().devicePixelRatio(), window->devicePixelRatioF());
            QCOMPARE(label->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
        }
        if (label->text().isEmpty()) continue;
        ++texts;
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
        QVERIFY(label->font().pointSizeF() >= 6.0);
        // Every character has a glyph in the font it is drawn in.
        for (const QChar c : label->text()) QVERIFY2(QFontMetrics(label->font()).inFont(c), qPrintable(QString(c)));
    }
    QCOMPARE(texts, 4);
    // Lines beside the icon start clear of it.
    const QLabel* icon = nullptr;
    for (const QLabel* label : labels)
        if (!label->pixmap().isNull()) icon = label;
    QVERIFY(icon);
    for (const QLabel* label : labels) {
        if (label->text().isEmpty() || label->y() > icon->geometry().bottom()) continue;
        const QString text = label->text();
        qsizetype blanks = 0;
        while (blanks < text.size() && text[blanks].isSpace()) ++blanks;
        const qreal inkLeft = label->x() + QFontMetricsF(label->font()).horizontalAdvance(text.left(blanks));
        QVERIFY2(inkLeft >= icon->geometry().right() + 2,
                 qPrintable(QStringLiteral("\"%1\" starts at %2, the icon ends at %3")
                                .arg(text.left(12)).arg(inkLeft).arg(icon->geometry().right())));
    }
    const QString shot = QStringLiteral(BW_SCREENSHOT_DIR "/gui-about-%2-%1x.png").arg(window->devicePixelRatioF()).arg(Language());
    QVERIFY2(window->grab().save(shot), qPrintable(shot));
}

void WindowLookTest::asciiChartIsDrawnForTheScreen() {
    BitwrightAscii chart;
    std::unique_ptr<DialogWindow> window = m_desktop.Open(chart);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QLabel* picture = window->findChild<QLabel*>();
    QVERIFY(picture);
    const QPixmap pixmap = picture->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), window->devicePixelRatioF());
    // Whole: at its own size where the screen has room, else smaller in
    // the same proportions, filling its label; the window on the screen,
    // frame and all.
    const QSizeF shown = pixmap.deviceIndependentSize();
    QVERIFY(qAbs(shown.width() - picture->width()) < 1 && qAbs(shown.height() - picture->height()) < 1);
    QVERIFY(qAbs(shown.width() / shown.height() - 1155.0 / 815.0) < 0.01);
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(window->width() + 16 <= area.width() && window->height() + 48 <= area.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(window->width()).arg(window->height())
                            .arg(area.width()).arg(area.height())));
    if (area.width() >= 1157 + 16 && area.height() >= 839 + 48) QCOMPARE(qRound(shown.width()), 1155);
    else std::printf("ascii chart shrunk to %gx%g\n", shown.width(), shown.height());
    // Opened on the screen.
    QVERIFY(area.contains(window->geometry()));
    const QString shot = QStringLiteral(BW_SCREENSHOT_DIR "/gui-ascii-%2-%1x.png").arg(window->devicePixelRatioF()).arg(Language());
    QVERIFY2(window->grab().save(shot), qPrintable(shot));
}

void WindowLookTest::captionsStandClearOfTheirNeighboursAndFrames() {
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    QList<const QGroupBox*> frames;
    for (const QGroupBox* g : m_window->findChildren<QGroupBox*>())
        if (g->isVisible()) frames << g;
    for (const QAbstractButton* b : m_window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isCheckable()) continue;
        const QStyle* style = b->style();
        const int mark = style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        const qreal need = mark + QFontMetricsF(b->font()).horizontalAdvance(b->text());
        // Whole, and a pixel off any frame it sits in.
        QVERIFY2(need <= b->width(), qPrintable(QStringLiteral("\"%1\" needs %2 of %3").arg(b->text()).arg(need).arg(b->width())));
        // In device pixels: a whole one stays clear between the text's end
        // and the frame's line.
        const qreal ratio = m_window->devicePixelRatioF();
        const qreal inkRight = b->x() + mark + QFontMetricsF(b->font()).tightBoundingRect(b->text()).right();
        const int inkEnd = qCeil(inkRight * ratio);
        for (const QGroupBox* g : frames) {
            const QRect r = g->geometry();
            if (!r.contains(b->geometry().center())) continue;
            const int line = qFloor((r.right() - 1) * ratio);  // the frame's dark line, a pixel in
            QVERIFY2(inkEnd < line, qPrintable(QStringLiteral("\"%1\" ends at pixel %2, its frame at %3")
                                                   .arg(b->text()).arg(inkEnd).arg(line)));
        }
    }
    // The window's own right edge is a frame too.
    for (const QAbstractButton* b : m_window->findChildren<QAbstractButton*>())
        if (b->isVisible()) QVERIFY2(b->geometry().right() < m_window->width() - 1, qPrintable(b->text()));
}

void WindowLookTest::charactersOfACaptionDoNotTouch() {
    // A digit and the character after it ("4位", "64位") are drawn with a
    // clear column of device pixels between them, as at scale 1.
    const qreal ratio = m_window->devicePixelRatioF();
    int checked = 0;
    for (const QAbstractButton* b : m_window->findChildren<QAbstractButton*>()) {
        const QString text = b->text();
        qsizetype digits = 0;
        while (digits < text.size() && text[digits].isDigit()) ++digits;
        if (digits == 0 || digits == text.size()) continue;
        ++checked;
        auto draw = [&](const QString& part) {
            QImage image(QSize(200, 40) * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setFont(b->font());
            p.setPen(Qt::black);
            p.drawText(QPointF(4, 28), part);
            return image;
        };
        const QImage alone = draw(text.left(digits));
        const QImage whole = draw(text);
        auto inked = [](const QImage& image, int x) {
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128) return true;
            return false;
        };
        int digitsEnd = -1;
        for (int x = 0; x < alone.width(); ++x)
            if (inked(alone, x)) digitsEnd = x;
        QVERIFY(digitsEnd >= 0);
        QVERIFY2(!inked(whole, digitsEnd + 1),
                 qPrintable(QStringLiteral("\"%1\" at %2: the digits touch what follows").arg(text).arg(ratio)));
    }
    if (qtfront::CurrentLanguage() == qtfront::UiLanguage::Chinese) QVERIFY(checked >= 6);
}

void WindowLookTest::reportWindowSize() {
    const QSize collapsed = m_window->size();
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(m_window->size() != collapsed);
    // Read by the run at the other pixel ratio.
    std::printf("window %dx%d %dx%d at %g\n", collapsed.width(), collapsed.height(), m_window->width(),
                m_window->height(), m_window->devicePixelRatioF());
    std::fflush(stdout);
    const QString shot = QStringLiteral(BW_SCREENSHOT_DIR "/gui-main-window-%2-%1x.png").arg(m_window->devicePixelRatioF()).arg(Language());
    QVERIFY2(m_window->grab().save(shot), qPrintable(shot));
}

void WindowLookTest::layoutHoldsAtEveryScaleAndInBothLanguages() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("BW_LANG"))
        QSKIP("runs the others at another scale or in another language");
    const QSize collapsed = m_window->size();
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    const QSize expanded = m_window->size();
    const QStringList checks{QStringLiteral("cellsAndDecimalBoxesShowTheirColours"),
                             QStringLiteral("pictureShowsThroughTheTransparentLookControls"),
                             QStringLiteral("bitNumberLabelsStandApart"),
                             QStringLiteral("decimalBoxesShowTheLongestValueWhole"),
                             QStringLiteral("aboutBoxShowsEveryTextWhole"),
                             QStringLiteral("asciiChartIsDrawnForTheScreen"),
                             QStringLiteral("captionsStandClearOfTheirNeighboursAndFrames"),
                             QStringLiteral("charactersOfACaptionDoNotTouch"),
                             QStringLiteral("reportWindowSize")};
    for (const char* language : {"zh", "en"}) {
        for (const char* scale : {"1", "1.25", "1.5", "1.75", "2"}) {
            if (qstrcmp(language, "zh") == 0 && qstrcmp(scale, "1") == 0) continue;  // this run
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
            env.insert(QStringLiteral("BW_LANG"), QString::fromLatin1(language));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), checks);
            QVERIFY(child.waitForFinished(120000));
            const QString output = QString::fromUtf8(child.readAll());
            const QString run = QStringLiteral("%1 at %2:\n").arg(QLatin1String(language), QLatin1String(scale));
            QVERIFY2(child.exitCode() == 0, qPrintable(run + output));
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("window (\\d+)x(\\d+) (\\d+)x(\\d+) at ")).match(output);
            QVERIFY2(m.hasMatch(), qPrintable(run + output));
            // The same window in the same logical size: only the pixels are finer.
            QCOMPARE(QSize(m.captured(1).toInt(), m.captured(2).toInt()), collapsed);
            QCOMPARE(QSize(m.captured(3).toInt(), m.captured(4).toInt()), expanded);
        }
    }
    // A screen of about 950 x 730 logical pixels: the ASCII chart shrinks to
    // fit it, whole and sharp, and the main window keeps its size.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2.75"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("asciiChartIsDrawnForTheScreen"), QStringLiteral("reportWindowSize")});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("ascii chart shrunk")), qPrintable(output));
}

QTEST_MAIN(WindowLookTest)
#include "WindowLookTest.moc"
