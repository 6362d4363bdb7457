// The program's pictures as the front end receives them: the backgrounds,
// the ASCII chart and the icon, for every number the templates name.
#include <QtTest>

#include "art/AsciiChartArt.h"
#include "art/ProgramArt.h"
#include "dialog/Resources.h"
#include "platform/DialogTemplate.h"
#include "qt/desktop/Artwork.h"

using namespace qtfront;
using art::kAsciiChartHeight;
using art::kAsciiChartWidth;
using art::PaintAsciiChart;

class ProgramArtTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { art::InstallProgramArt(); }
    void backgroundPicturesAndIcon();
    void partOfABackgroundIsTheWholesTopLeft();
};

// The window starts with the part of its picture it shows and takes the whole
// after its first frame: not one pixel may change between the two.
void ProgramArtTest::partOfABackgroundIsTheWholesTopLeft() {
    const art::ProgramArt art;
    for (int id : kBackgroundBitmaps) {
        const QImage whole = art.Bitmap(id, 1.0).convertToFormat(QImage::Format_RGB32);
        // The main window collapsed, and one taller than the picture.
        for (QSize size : {QSize(635, 262), QSize(300, 900)}) {
            const QImage part = art.BitmapPart(id, 1.0, size).convertToFormat(QImage::Format_RGB32);
            const QSize expected = size.boundedTo(whole.size());
            QCOMPARE(part.size(), expected);
            QVERIFY2(part == whole.copy(QRect(QPoint(), expected)), qPrintable(QString::number(id)));
        }
    }
    // Where a part would not come out the same, there is none: the window
    // takes the whole.
    QVERIFY(art.BitmapPart(kBackgroundBitmaps[0], 2.0, QSize(635, 262)).isNull());
    QVERIFY(art.BitmapPart(154, 1.0, QSize(100, 100)).isNull());
}

void ProgramArtTest::backgroundPicturesAndIcon() {
    QList<QImage> seen;
    for (int id : kBackgroundBitmaps) {
        const QImage image = BitmapResource(id, 1.0);
        QVERIFY2(!image.isNull(), qPrintable(QString::number(id)));
        const BitmapSize size = BitmapResourceSize(id);
        QCOMPARE(image.size(), QSize(size.width, size.height));
        QCOMPARE(image.depth(), 24);
        // On a screen of twice the density: twice the pixels, same size.
        const QImage sharp = BitmapResource(id, 2.0);
        QCOMPARE(sharp.size(), 2 * image.size());
        QCOMPARE(sharp.deviceIndependentSize().toSize(), image.size());
        // A picture, not a flat fill, and no two alike.
        QVERIFY(image.pixel(10, 10) != image.pixel(image.width() - 10, image.height() - 10));
        for (const QImage& other : seen) QVERIFY(other != image);
        seen << image;
    }
    // The chart is drawn for the screen: its logical size is fixed, and at a
    // pixel ratio of 2 it has twice the pixels rather than a scaled copy.
    const QImage chart = BitmapResource(154);
    QCOMPARE(chart.deviceIndependentSize().toSize(), QSize(kAsciiChartWidth, kAsciiChartHeight));
    const QImage sharp = PaintAsciiChart(2.0);
    QCOMPARE(sharp.size(), QSize(2 * kAsciiChartWidth, 2 * kAsciiChartHeight));
    QCOMPARE(sharp.deviceIndependentSize().toSize(), QSize(kAsciiChartWidth, kAsciiChartHeight));
    QVERIFY(BitmapResource(128).isNull());
    QVERIFY(!IconResource(128).isNull());
    QVERIFY(!IconResource(128).pixmap(32, 32).isNull());
    QVERIFY(IconResource(149).isNull());
    // Every picture and icon the templates name has its artwork.
    for (const platform::DialogTemplate* t : {&MainDialogTemplate(), &AboutDialogTemplate(), &AsciiDialogTemplate()}) {
        for (const platform::ControlTemplate& c : t->controls) {
            if (c.kind == platform::ControlKind::Picture) QVERIFY2(!BitmapResource(c.resource, 1.0).isNull(), qPrintable(QString::number(c.resource)));
            if (c.kind == platform::ControlKind::Icon) QVERIFY2(!IconResource(c.resource).isNull(), qPrintable(QString::number(c.resource)));
        }
    }
}

QTEST_MAIN(ProgramArtTest)
#include "ProgramArtTest.moc"
