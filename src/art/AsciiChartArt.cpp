/*
 * Paints the ASCII chart into an image: a title, a header naming eight column groups by the high
 * bits, sixteen rows by the low four bits, and a footnote. The layout is fixed in logical pixels
 * by the constants here. Each of the two control-code groups has six columns, and each of the six
 * printable groups has two. PaintAsciiChart fits that layout to the requested size and device
 * pixel ratio. AsciiChartLineRect gives the header, each row and the footnote as rectangles in the
 * same logical coordinates.
 */
#include "art/AsciiChartArt.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <array>

#include "extras/AsciiTable.h"
#include "qt/window/DialogFont.h"
#include "qt/desktop/ResourceArt.h"
#include "qt/desktop/Translation.h"

namespace art {

namespace {

// Layout, in logical pixels.
constexpr int kMargin = 12;
constexpr int kTitleHeight = 56;
constexpr int kHeaderHeight = 44;
constexpr int kFootHeight = 36;
constexpr int kRowHeaderWidth = 64;
// Columns of a control-code group: decimal, glyph, Ctrl key, mnemonic,
// escape, explanation; of a printable group: decimal, character.
constexpr std::array<int, 6> kControlColumns = {32, 26, 32, 40, 30, 136};
constexpr std::array<int, 2> kPrintableColumns = {38, 41};

constexpr int Sum(const auto& columns) {
    int total = 0;
    for (int c : columns) total += c;
    return total;
}

constexpr int kControlGroupWidth = Sum(kControlColumns);
constexpr int kPrintableGroupWidth = Sum(kPrintableColumns);
// A control group is 296 wide and a printable one 79, so the grid is 64 + 2 × 296 + 6 × 79 = 1130.
constexpr int kGridWidth = kRowHeaderWidth + 2 * kControlGroupWidth + 6 * kPrintableGroupWidth;
// Checked at compile time: the 1130-wide grid plus a 12-pixel margin on each side must fit within
// the picture's width.
static_assert(kGridWidth + 2 * kMargin <= kAsciiChartWidth, "the grid must fit the picture");

const QColor kPaper(0xFB, 0xFC, 0xFE);
const QColor kInk(0x20, 0x20, 0x20);
const QColor kRule(0x9A, 0xA5, 0xB1);
const QColor kHeaderFill(0xDD, 0xE6, 0xF0);
const QColor kControlFill(0xF6, 0xF1, 0xE4);
const QColor kPrintableFill(0xFF, 0xFF, 0xFF);
const QColor kDecimalInk(0x2F, 0x5F, 0x9F);

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
// The chart's words in the window's language.
QString T(const std::u16string& text) { return qtfront::UiText(text); }
QString T(const QString& text) { return qtfront::UiText(text); }

QString Binary4(int value) { return QString::number(value, 2).rightJustified(4, QLatin1Char('0')); }

QFont Sized(const QFont& base, qreal pixels, bool bold = false) {
    QFont f = base;
    f.setPixelSize(static_cast<int>(pixels));
    f.setBold(bold);
    return f;
}

// Draws text centred in a cell, shrinking the font until it fits.
void Cell(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& ink = kInk) {
    QFont f = font;
    // Shrinks one pixel at a time, keeping 2 pixels clear on each side, but never below 7 pixels;
    // text still too wide at that size is drawn as it is.
    while (f.pixelSize() > 7 && QFontMetricsF(f).horizontalAdvance(text) > box.width() - 4)
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
}

constexpr qreal kGridLeft = (kAsciiChartWidth - kGridWidth) / 2.0;
constexpr qreal kRowsTop = kTitleHeight + kHeaderHeight;
// Sixteen equal rows share what is left between the header and the footnote with its margin; the
// height can be fractional, so rows are placed in qreal.
constexpr qreal kRowHeight = (kAsciiChartHeight - kRowsTop - kFootHeight - kMargin) / 16.0;

}  // namespace

QRect AsciiChartLineRect(int line) {
    // A negative line is the header band, 16 or more is the footnote band across the full width,
    // and anything else is a grid row; toAlignedRect rounds outwards to whole pixels.
    if (line < 0) return QRectF(kGridLeft, kTitleHeight, kGridWidth, kHeaderHeight).toAlignedRect();
    if (line >= 16)
        return QRectF(0, kAsciiChartHeight - kFootHeight - kMargin / 2.0, kAsciiChartWidth, kFootHeight)
            .toAlignedRect();
    return QRectF(kGridLeft, kRowsTop + line * kRowHeight, kGridWidth, kRowHeight).toAlignedRect();
}

QImage PaintAsciiChart(qreal devicePixelRatio) {
    return PaintAsciiChart(devicePixelRatio, QSize(kAsciiChartWidth, kAsciiChartHeight));
}

QImage PaintAsciiChart(qreal devicePixelRatio, QSize size) {
    return PaintAsciiChart(devicePixelRatio, size, kAsciiChartFootnote);
}

QImage PaintAsciiChart(qreal devicePixelRatio, QSize size, const std::u16string& footnote) {
    // A ratio of zero or below is treated as 1.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // expandedTo keeps the image at least 1×1, so even an empty size paints.
    QImage image(size.expandedTo(QSize(1, 1)) * dpr, QImage::Format_RGB32);
    image.fill(kPaper);
    const QRectF shown = qtfront::FittedPicture(QSizeF(kAsciiChartWidth, kAsciiChartHeight), image.size());
    // How many image pixels one logical chart pixel takes once FittedPicture has placed the chart
    // inside the image.
    const qreal scale = shown.width() / kAsciiChartWidth;
    // At its own size the image's pixel ratio scales the painter; at any
    // other the painter is scaled itself: it takes no ratio under 1, and
    // would draw a smaller chart at full size.
    const bool ownSize = scale == dpr && shown.topLeft().isNull() && dpr >= 1;
    if (ownSize) image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    if (!ownSize) {
        p.translate(shown.topLeft());
        p.scale(scale, scale);
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont base = qtfront::DialogFont(9);

    // The title spans the full width below the top margin, in 30-pixel bold, and shrinks if it is
    // too wide.
    Cell(p, QRectF(0, kMargin, kAsciiChartWidth, kTitleHeight - kMargin), T(kAsciiChartTitle), Sized(base, 30, true));

    const qreal left = kGridLeft;
    const qreal top = kTitleHeight;
    const qreal rowsTop = kRowsTop;
    const qreal rowHeight = kRowHeight;
    const QFont text = Sized(base, 15);
    const QFont small = Sized(base, 12);
    const QFont header = Sized(base, 14, true);

    // Column groups by the high bits, rows by the low four bits.
    qreal x = left + kRowHeaderWidth;
    // The header band runs across the whole grid, and the row-header column is filled down all
    // sixteen rows.
    p.fillRect(QRectF(left, top, kGridWidth, kHeaderHeight), kHeaderFill);
    p.fillRect(QRectF(left, rowsTop, kRowHeaderWidth, rowHeight * 16), kHeaderFill);
    Cell(p, QRectF(left, top, kRowHeaderWidth, kHeaderHeight / 2.0), T(QStringLiteral("高四位")), small);
    Cell(p, QRectF(left, top + kHeaderHeight / 2.0, kRowHeaderWidth, kHeaderHeight / 2.0), T(QStringLiteral("低四位")),
         small);
    for (int group = 0; group < 8; ++group) {
        const bool control = group < 2;
        const int width = control ? kControlGroupWidth : kPrintableGroupWidth;
        // A group's heading shows its number in binary and in decimal; for example, group 5 reads
        // "0101  5".
        Cell(p, QRectF(x, top, width, kHeaderHeight / 2.0), Binary4(group) + QStringLiteral("  ") + QString::number(group),
             header);
        QStringList captions = control ? QStringList{QStringLiteral("十进制"), QStringLiteral("字符"),
                                                     QStringLiteral("Ctrl"), QStringLiteral("代码"),
                                                     QStringLiteral("转义"), QStringLiteral("解释")}
                                       : QStringList{QStringLiteral("十进制"), QStringLiteral("字符")};
        // Both caption lists are translated after one is chosen, so either kind follows the
        // window's language.
        for (QString& caption : captions) caption = T(caption);
        qreal cx = x;
        for (int c = 0; c < captions.size(); ++c) {
            const int w = control ? kControlColumns[static_cast<std::size_t>(c)]
                                  : kPrintableColumns[static_cast<std::size_t>(c)];
            Cell(p, QRectF(cx, top + kHeaderHeight / 2.0, w, kHeaderHeight / 2.0), captions[c], small);
            cx += w;
        }
        for (int row = 0; row < 16; ++row) {
            // Group and row select entry group × 16 + row, so group 4, row 1 reads index 65; the
            // table must have at least 128 entries.
            const AsciiEntry& e = AsciiTable()[static_cast<std::size_t>(group * 16 + row)];
            const qreal y = rowsTop + row * rowHeight;
            p.fillRect(QRectF(x, y, width, rowHeight), control ? kControlFill : kPrintableFill);
            cx = x;
            // Each call hands out the cell at cx and moves cx past it, so the columns are laid out
            // left to right in the array's order.
            auto next = [&](int w) {
                const QRectF box(cx, y, w, rowHeight);
                cx += w;
                return box;
            };
            if (control) {
                Cell(p, next(kControlColumns[0]), QString::number(e.code), text, kDecimalInk);
                Cell(p, next(kControlColumns[1]), Q(e.glyph), text);
                Cell(p, next(kControlColumns[2]), Q(e.ctrl), text);
                Cell(p, next(kControlColumns[3]), Q(e.mnemonic), text);
                Cell(p, next(kControlColumns[4]), Q(e.escape), text);
                Cell(p, next(kControlColumns[5]), T(e.explanation), small);
            } else {
                Cell(p, next(kPrintableColumns[0]), QString::number(e.code), text, kDecimalInk);
                // A printable entry shows its mnemonic, in the regular font, when it has one;
                // otherwise its glyph, in a larger bold font.
                Cell(p, next(kPrintableColumns[1]), e.mnemonic.empty() ? Q(e.glyph) : Q(e.mnemonic),
                     e.mnemonic.empty() ? Sized(base, 17, true) : text);
            }
        }
        x += width;
    }
    for (int row = 0; row < 16; ++row)
        Cell(p, QRectF(left, rowsTop + row * rowHeight, kRowHeaderWidth, rowHeight),
             Binary4(row) + QStringLiteral("  ") + QString::number(row, 16).toUpper(), header);

    // Rules: a thin one between rows and columns, a strong one between groups.
    p.setPen(QPen(kRule, 1));
    // Seventeen rules: one above each row and one below the last.
    for (int row = 0; row <= 16; ++row)
        p.drawLine(QPointF(left, rowsTop + row * rowHeight), QPointF(left + kGridWidth, rowsTop + row * rowHeight));
    p.setPen(QPen(kInk, 1.5));
    // The strong frame encloses the header and all the rows, which gives the grid its left and
    // right edges.
    p.drawRect(QRectF(left, top, kGridWidth, kHeaderHeight + 16 * rowHeight));
    p.drawLine(QPointF(left, rowsTop), QPointF(left + kGridWidth, rowsTop));
    x = left + kRowHeaderWidth;
    for (int group = 0; group < 8; ++group) {
        // A strong vertical at the left of each group; the grid's right edge comes from the frame.
        p.drawLine(QPointF(x, top), QPointF(x, rowsTop + 16 * rowHeight));
        x += group < 2 ? kControlGroupWidth : kPrintableGroupWidth;
    }

    Cell(p, QRectF(0, kAsciiChartHeight - kFootHeight - kMargin / 2.0, kAsciiChartWidth, kFootHeight),
         T(footnote), Sized(base, 14));
    p.end();
    // The ratio is set again after painting, so in the scaled case the image, painted in device
    // pixels, also reports its logical size to whatever shows it.
    image.setDevicePixelRatio(dpr);
    return image;
}

}  // namespace art
