// The windows on small and dense screens, run once for each screen and scale
// (ctest gives each its own virtual screen and QT_SCALE_FACTOR): the ASCII
// chart shows whole inside its window and the window on the screen, drawn
// for the screen's pixels, with no strip of anything but the chart's paper;
// in the main window no frame's lines run into a box or a button.
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "FreshMainWindow.h"
#include "art/AsciiChartArt.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "extras/BitwrightAscii.h"
#include "platform/CWnd.h"
#include "qt/desktop/QtDesktop.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogWindow.h"

using qtfront::DialogWindow;

namespace {

const QRgb kPaper = qRgb(0xFB, 0xFC, 0xFE);

// The bounding box of the dark pixels (text and the grid's outline) of a
// part of an image.
QRect InkBox(const QImage& image, const QRect& part) {
    QRect box;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (qGray(image.pixel(x, y)) < 80) box |= QRect(x, y, 1, 1);
    return box;
}

// The longest run of whole lines (columns, or rows) of a part of an image
// without one pixel of the chart's paper.
int LongestStripWithoutPaper(const QImage& image, const QRect& part, bool columns) {
    int longest = 0;
    int run = 0;
    const int lines = columns ? part.width() : part.height();
    const int length = columns ? part.height() : part.width();
    for (int i = 0; i < lines; ++i) {
        bool paper = false;
        for (int j = 0; j < length && !paper; ++j) {
            const QPoint at = columns ? QPoint(part.left() + i, part.top() + j) : QPoint(part.left() + j, part.top() + i);
            paper = image.pixel(at) == kPaper;
        }
        run = paper ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

bool IsPushButton(const platform::CWnd& control) {
    return control.Kind() == platform::ControlKind::PushButton || control.Kind() == platform::ControlKind::DefPushButton;
}

int Id(const QWidget* widget) {
    const qtfront::ControlView* view = qtfront::ControlView::Of(widget);
    return view ? view->Control().GetDlgCtrlID() : 0;
}

QString Screen(const QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    return QStringLiteral("window %1x%2 on %3x%4 at %5: ")
        .arg(window.width())
        .arg(window.height())
        .arg(area.width())
        .arg(area.height())
        .arg(window.devicePixelRatioF());
}

}  // namespace

class ChartFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        art::InstallProgramArt();
        platform::SetDesktop(&m_desktop);
    }
    void chartShowsWholeAndSharpOnTheScreen();
    void mainWindowFramesStayClearOfTheirControls();

private:
    qtfront::QtDesktop m_desktop;
};

void ChartFitTest::chartShowsWholeAndSharpOnTheScreen() {
    BitwrightAscii chart;
    std::unique_ptr<DialogWindow> window = m_desktop.Open(chart);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString where = Screen(*window);
    // On the screen, with room for the desktop's frame around it.
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->geometry()), qPrintable(where));
    QVERIFY2(window->width() + 16 <= area.width() && window->height() + 48 <= area.height(), qPrintable(where));

    const QLabel* label = window->findChild<QLabel*>();
    QVERIFY(label);
    const qreal ratio = window->devicePixelRatioF();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect shown(QPoint(qRound(label->x() * ratio), qRound(label->y() * ratio)), label->size() * ratio);
    const QRect inLabel = shown.intersected(shot.rect());
    QVERIFY2(inLabel.width() >= shown.width() - 1 && inLabel.height() >= shown.height() - 1, qPrintable(where));
    // The label takes the window's width, but for the dialog's own margin.
    QVERIFY2(window->width() - label->width() <= 2, qPrintable(where));

    // Sharp: the very pixels of the chart drawn for this screen at the
    // label's size, not a bitmap scaled to it.
    const QImage drawn = art::PaintAsciiChart(ratio, label->size()).convertToFormat(QImage::Format_RGB32);
    const QSize common = drawn.size().boundedTo(inLabel.size());
    QVERIFY2(shot.copy(QRect(inLabel.topLeft(), common)) == drawn.copy(QRect(QPoint(), common)), qPrintable(where));

    // Whole: the chart's ink, title to footnote, in its own proportions and
    // clear of the label's edges (a chart drawn at full size into a smaller
    // picture is cut off at them).
    const QImage natural = art::PaintAsciiChart(1.0).convertToFormat(QImage::Format_RGB32);
    const QRect fullInk = InkBox(natural, natural.rect());
    const QRect ink = InkBox(shot, inLabel);
    QVERIFY2(ink.left() > inLabel.left() && ink.top() > inLabel.top() && ink.right() < inLabel.right() &&
                 ink.bottom() < inLabel.bottom(),
             qPrintable(where + QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    const qreal aspect = qreal(ink.width()) / ink.height();
    const qreal fullAspect = qreal(fullInk.width()) / fullInk.height();
    QVERIFY2(qAbs(aspect / fullAspect - 1) < 0.02, qPrintable(where + QStringLiteral("%1 for %2").arg(aspect).arg(fullAspect)));
    // As large as the label allows: in one direction or the other, the ink
    // takes what it takes of the chart at full size.
    const qreal fill = std::max(qreal(ink.width()) / fullInk.width() * natural.width() / inLabel.width(),
                                qreal(ink.height()) / fullInk.height() * natural.height() / inLabel.height());
    QVERIFY2(fill > 0.98, qPrintable(where + QString::number(fill)));
    // No strip of anything but the chart: every column and every row of the
    // label has some of the chart's paper, but for a pixel or two.
    QVERIFY2(LongestStripWithoutPaper(shot, inLabel, true) <= 2, qPrintable(where));
    QVERIFY2(LongestStripWithoutPaper(shot, inLabel, false) <= 2, qPrintable(where));

    // A screen reader finds each line where it shows: the last row and the
    // footnote inside the picture, over ink.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
    QVERIFY(list);
    QCOMPARE(list->childCount(), 18);
    const QRect picture(label->mapToGlobal(QPoint(0, 0)), label->size());
    for (int line : {16, 17}) {
        const QRect r = list->child(line)->rect();
        QVERIFY2(picture.contains(r), qPrintable(where + QString::number(line)));
        const QRect local(label->mapFromGlobal(r.topLeft()) * ratio + inLabel.topLeft(), r.size() * ratio);
        QVERIFY2(!InkBox(shot, local.intersected(inLabel)).isEmpty(), qPrintable(where + QString::number(line)));
    }
}

void ChartFitTest::mainWindowFramesStayClearOfTheirControls() {
    std::unique_ptr<CBitwrightDlg> dialog;
    std::unique_ptr<DialogWindow> window;
    OpenFreshMainWindow(m_desktop, dialog, window);
    QTest::mouseClick(window->ControlWidget(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(window->ControlWidget(IDC_TEXT)->isVisible());
    const QString where = Screen(*window);
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->geometry()), qPrintable(where));

    const qreal ratio = window->devicePixelRatioF();
    const QColor kMark(255, 0, 255);
    // Every frame drawn alone, its lines and caption on a colour of the
    // test's own: where a control of the window lies, only that colour.
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (!frame->isVisible()) continue;
        QImage lines(frame->size() * ratio, QImage::Format_RGB32);
        lines.setDevicePixelRatio(ratio);
        lines.fill(kMark);
        frame->render(&lines, QPoint(), QRegion(), QWidget::DrawChildren);
        // The boxes and buttons, which fill their rectangles (a radio
        // button's rectangle may reach past its text over the line).
        for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const qtfront::ControlView* view = qtfront::ControlView::Of(w);
            if (!view || !w->isVisible() || !(view->Control().IsEdit() || IsPushButton(view->Control()))) continue;
            const QRect r = w->geometry().translated(-frame->pos());
            const QRect device = QRect(QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
                                       QPoint(qRound((r.right() + 1) * ratio) - 1, qRound((r.bottom() + 1) * ratio) - 1))
                                     .intersected(lines.rect());
            QPoint drawn(-1, -1);
            for (int y = device.top(); y <= device.bottom() && drawn.x() < 0; ++y)
                for (int x = device.left(); x <= device.right() && drawn.x() < 0; ++x)
                    if (lines.pixelColor(x, y) != kMark) drawn = QPoint(x, y);
            QVERIFY2(drawn.x() < 0, qPrintable(where + QStringLiteral("frame \"%1\" runs into control %2 at %3,%4")
                                                           .arg(frame->title())
                                                           .arg(Id(w))
                                                           .arg(drawn.x())
                                                           .arg(drawn.y())));
        }
    }
}

QTEST_MAIN(ChartFitTest)
#include "ChartFitTest.moc"
