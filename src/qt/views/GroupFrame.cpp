#include "qt/views/GroupFrame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qtfront {

namespace {
const QColor kShadow(150, 150, 150);
const QColor kHighlight(255, 255, 255);
constexpr int kCaptionIndent = 8;  // a left-aligned caption starts this far in
}  // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    const QString caption = title();
    const int top = caption.isEmpty() ? 0 : fm.height() / 2;

    QRect captionRect;
    if (!caption.isEmpty()) {
        const int w = fm.horizontalAdvance(caption) + 2;
        const int x = (alignment() & Qt::AlignHCenter) ? (width() - w) / 2 : kCaptionIndent;
        captionRect = QRect(x, 0, w, fm.height());
        // The frame is not drawn behind the caption.
        p.setClipRegion(QRegion(rect()).subtracted(captionRect));
    }
    const qreal ratio = devicePixelRatioF();
    if (m_scale < 1 || ratio != std::floor(ratio)) {
        PaintLines(p, top);
    } else {
        const QRect frame(0, top, width() - 2, height() - top - 2);
        if (!isFlat()) {
            p.setPen(kHighlight);
            p.drawRect(frame.translated(1, 1));
        }
        p.setPen(kShadow);
        p.drawRect(frame);
    }
    p.setClipping(false);
    if (!caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }
}

void GroupFrame::PaintLines(QPainter& p, int top) {
    // In whole device pixels: the shadow a line in from the box's edges, the
    // highlight on them, each as many pixels thick as a logical pixel holds
    // whole (one under a ratio of 2), fewer where the dialog is shrunk. A
    // line of one logical pixel at a ratio of 1.5 rounds now to one, now to
    // two pixels, and runs into the controls near the edges; in a shrunk
    // dialog the lines would take more of the smaller margins.
    const qreal ratio = devicePixelRatioF();
    const int t = std::max(1, static_cast<int>(ratio * m_scale));
    const int w = qRound(width() * ratio);
    const int h = qRound(height() * ratio);
    const int y = qRound(top * ratio);
    p.save();
    p.scale(1 / ratio, 1 / ratio);
    auto lines = [&](int x0, int y0, int x1, int y1, const QColor& colour) {
        p.fillRect(x0, y0, x1 - x0, t, colour);      // top
        p.fillRect(x0, y1 - t, x1 - x0, t, colour);  // bottom
        p.fillRect(x0, y0, t, y1 - y0, colour);      // left
        p.fillRect(x1 - t, y0, t, y1 - y0, colour);  // right
    };
    if (!isFlat()) lines(t, y + t, w, h, kHighlight);
    lines(0, y, w - t, h - t, kShadow);
    p.restore();
}

}  // namespace qtfront
