#include "qt/views/GroupFrame.h"

#include <QPainter>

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
    const QRect frame(0, top, width() - 2, height() - top - 2);

    QRect captionRect;
    if (!caption.isEmpty()) {
        const int w = fm.horizontalAdvance(caption) + 2;
        const int x = (alignment() & Qt::AlignHCenter) ? (width() - w) / 2 : kCaptionIndent;
        captionRect = QRect(x, 0, w, fm.height());
        // The frame is not drawn behind the caption.
        p.setClipRegion(QRegion(rect()).subtracted(captionRect));
    }
    if (!isFlat()) {
        p.setPen(kHighlight);
        p.drawRect(frame.translated(1, 1));
    }
    p.setPen(kShadow);
    p.drawRect(frame);
    p.setClipping(false);
    if (!caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }
}

}  // namespace qtfront
