/*
 * Doubles a picture in width and height by painting it beside its left-right, top-bottom and
 * both-ways mirror images, so that opposite edges of the result hold matching pixels.
 */
#include "qt/window/MirroredTile.h"

#include <QImage>
#include <QPainter>

namespace qtfront {

QPixmap MirroredTile(const QPixmap& picture) {
    if (picture.isNull()) return {};
    // Made in device pixels, then given the picture's pixel ratio.
    QImage image = picture.toImage();
    const qreal ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    // A 100×50 device-pixel picture gives a 200×100 image, with its four copies placed at (0,0),
    // (100,0), (0,50) and (100,50).
    QImage four(image.size() * 2, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&four);
    painter.drawImage(0, 0, image);
    painter.drawImage(image.width(), 0, image.mirrored(true, false));
    painter.drawImage(0, image.height(), image.mirrored(false, true));
    painter.drawImage(image.width(), image.height(), image.mirrored(true, true));
    painter.end();
    four.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(four);
}

}  // namespace qtfront
