/*
 * Draws the icon in a square of side size: a rounded square with a blue diagonal gradient, then a
 * 4 x 4 grid of cells, each yellow or muted blue according to the fixed bit pattern in kBits.
 */
#include "art/IconArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>

namespace art {

// A small register: a dark square with a 4 x 4 grid of lit and unlit bits.
void PaintIconArt(QPainter& p, qreal size) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, QColor(0x2F, 0x6D, 0xB5));
    g.setColorAt(1, QColor(0x14, 0x2F, 0x55));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
    constexpr const char* kBits[4] = {"1011", "0110", "1101", "0010"};
    const qreal margin = size * 0.16;
    // Margins of 0.16 leave 0.68 of the side for four cells; at size 32 the margin is 5.12 and the
    // step 5.44. Each cell is then inset by 10% of a step, leaving gaps between cells.
    const qreal step = (size - 2 * margin) / 4.0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            p.setBrush(kBits[row][col] == '1' ? QColor(0xFF, 0xD5, 0x4A) : QColor(0x5A, 0x7F, 0xAD));
            p.drawRect(QRectF(margin + col * step + step * 0.1, margin + row * step + step * 0.1, step * 0.8,
                              step * 0.8));
        }
}

}  // namespace art
