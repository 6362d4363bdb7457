/*
 * Paints a main-window background. PaintBackground sizes a canvas in device pixels, fills the
 * whole logical area with a diagonal pastel gradient, then has PaintPattern draw one of eleven
 * patterns over it: cases 0 to 9, and a crosshatch for any other variant. The gradient has to come
 * first, since the pattern is drawn on top of it. The base hue comes from the variant, and the
 * pattern's ink is the opposite hue. All randomness comes from a generator seeded with the
 * resource id, so the same id always gives the same picture.
 */
#include "art/BackgroundArt.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <random>

namespace art {

namespace {

// Light, low-contrast colours so that black captions stay readable on top.
QColor Pastel(int hue, int saturation = 40, int value = 246) { return QColor::fromHsv(hue % 360, saturation, value); }

// Draws in logical coordinates of the full picture, w by h. Only cases 2, 3, 5 and 9 draw numbers
// from rng; the others always come out the same. Each ink stroke uses a low alpha from faint, so
// the pattern stays under the captions.
void PaintPattern(QPainter& p, int variant, int w, int h, int hue, std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    QColor ink = QColor::fromHsv((hue + 180) % 360, 90, 120);
    auto faint = [&](int alpha) {
        QColor c = ink;
        c.setAlpha(alpha);
        return c;
    };
    p.setRenderHint(QPainter::Antialiasing);
    switch (variant) {
        case 0:  // diagonal lines
            p.setPen(QPen(faint(18), 1));
            // Starting at x = -h lets the first lines, such as (-h, 0) to (0, h), cover the bottom
            // left corner.
            for (int x = -h; x < w; x += 14) p.drawLine(x, 0, x + h, h);
            break;
        case 1:  // dot grid
            p.setPen(Qt::NoPen);
            p.setBrush(faint(26));
            for (int y = 8; y < h; y += 16)
                for (int x = 8; x < w; x += 16) p.drawEllipse(QPointF(x, y), 1.6, 1.6);
            break;
        case 2:  // soft light circles
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 40; ++i) {
                const QPointF c(unit(rng) * w, unit(rng) * h);
                const double r = 20 + unit(rng) * 70;
                QRadialGradient g(c, r);
                g.setColorAt(0, QColor::fromHsv((hue + 40) % 360, 50, 255, 90));
                g.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 50, 255, 0));
                p.setBrush(g);
                p.drawEllipse(c, r, r);
            }
            break;
        case 3: {  // scattered hex digits
            QFont f(QStringLiteral("Monospace"));
            f.setPixelSize(18);
            p.setFont(f);
            p.setPen(faint(22));
            const QString digits = QStringLiteral("0123456789ABCDEF");
            for (int y = 20; y < h; y += 28)
                for (int x = 6; x < w; x += 26) p.drawText(x, y, digits.at(static_cast<int>(unit(rng) * 16)));
            break;
        }
        case 4:  // waves
            p.setPen(QPen(faint(24), 1.2));
            // Rows run 40 past h so that waves swinging 6 pixels either way still reach the bottom
            // edge.
            for (int row = 0; row < h + 40; row += 22) {
                QPainterPath path(QPointF(0, row));
                for (int x = 0; x <= w; x += 4) path.lineTo(x, row + 6 * std::sin(x / 38.0 + row / 60.0));
                p.drawPath(path);
            }
            break;
        case 5:  // cells like the register's
            p.setPen(QPen(faint(20), 1));
            p.setBrush(Qt::NoBrush);
            for (int y = 4; y < h; y += 24)
                for (int x = 4; x < w; x += 20)
                    if (unit(rng) < 0.45) p.drawRect(x, y, 14, 18);
            break;
        case 6:  // arcs from a corner
            p.setPen(QPen(faint(22), 1.5));
            p.setBrush(Qt::NoBrush);
            // Circles centred on the bottom right corner reach as far as w + h, which is past the
            // far corner at distance sqrt(w² + h²).
            for (int r = 30; r < w + h; r += 26) p.drawEllipse(QPointF(w, h), r, r);
            break;
        case 7: {  // diamonds
            p.setPen(QPen(faint(20), 1));
            p.setBrush(Qt::NoBrush);
            for (int y = 0; y < h + 30; y += 30)
                for (int x = (y / 30) % 2 * 15; x < w + 30; x += 30) {
                    const QPointF pts[4] = {{double(x), y - 10.0}, {x + 10.0, double(y)}, {double(x), y + 10.0},
                                            {x - 10.0, double(y)}};
                    p.drawPolygon(pts, 4);
                }
            break;
        }
        case 8:  // soft horizontal bands
            p.setPen(Qt::NoPen);
            for (int y = 0; y < h; y += 50) {
                QLinearGradient g(0, y, 0, y + 50);
                g.setColorAt(0, faint(0));
                g.setColorAt(0.5, faint(20));
                g.setColorAt(1, faint(0));
                p.fillRect(0, y, w, 50, g);
            }
            break;
        case 9: {  // binary columns
            QFont f(QStringLiteral("Monospace"));
            f.setPixelSize(13);
            p.setFont(f);
            for (int x = 4; x < w; x += 18) {
                const int top = static_cast<int>(unit(rng) * h);
                for (int k = 0; k < 14; ++k) {
                    p.setPen(faint(30 - k * 2));
                    // Taking the result modulo h + 16 wraps a column back to the top. The alpha
                    // drops from 30 to 4 along its 14 digits.
                    p.drawText(x, (top + k * 16) % (h + 16), unit(rng) < 0.5 ? QStringLiteral("0") : QStringLiteral("1"));
                }
            }
            break;
        }
        default:  // crosshatch
            p.setPen(QPen(faint(14), 1));
            for (int x = -h; x < w; x += 18) {
                p.drawLine(x, 0, x + h, h);
                p.drawLine(x + h, 0, x, h);
            }
            break;
    }
}

}  // namespace

// Drawn at the screen's pixel ratio: the picture keeps its size in logical
// pixels and gets as many device pixels as the screen has.
QImage PaintBackground(int variant, int id, BitmapSize size, qreal dpr, std::optional<QSize> part) {
    // Device pixels are rounded from logical size times ratio; for example, 300 x 200 at 1.5 gives
    // 450 x 300.
    QSize canvas(qRound(size.width * dpr), qRound(size.height * dpr));
    // boundedTo keeps the smaller width and the smaller height, so a part larger than the picture
    // still gets only the picture's size.
    if (part) canvas = canvas.boundedTo(QSize(qRound(part->width() * dpr), qRound(part->height() * dpr)));
    QImage image(canvas, QImage::Format_RGB32);
    // Setting the ratio lets the painter work in logical pixels while the image keeps its device
    // pixels.
    image.setDevicePixelRatio(dpr);
    // Each variant moves the hue by 33; variant 10 gives 350, and Pastel wraps hue + 25 to 15.
    const int hue = 20 + variant * 33;
    std::mt19937 rng(static_cast<unsigned>(id));
    QPainter p(&image);
    QLinearGradient base(0, 0, size.width, size.height);
    base.setColorAt(0, Pastel(hue, 30, 250));
    base.setColorAt(1, Pastel(hue + 25, 60, 232));
    // The fill covers the full logical size, not the canvas, so a part shows the same gradient as
    // the whole; anything beyond the canvas is clipped.
    p.fillRect(QRectF(0, 0, size.width, size.height), base);
    PaintPattern(p, variant, size.width, size.height, hue, rng);
    p.end();
    // The whole picture is turned into 24 bits a pixel, while a part stays in RGB32.
    return part ? image : image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace art
