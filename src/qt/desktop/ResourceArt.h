// What the front end asks the program for when a dialog names a picture or
// an icon by resource number: the program owns its pictures, the front end
// only shows them.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>

namespace qtfront {

// What a picture shows as text, for the pictures that show text: its title
// and its lines, read out one at a time by assistive technologies.
struct PictureText {
    QString title;
    QStringList lines;
    QList<QRect> lineRects;  // where each line shows in the picture, in pixels
    QSize size;              // the picture's own size, that lineRects measure
};

// Where a picture of `picture` logical pixels shows on a canvas of `canvas`
// device pixels that it fills: as large as fits in its own proportions,
// centred on whole device pixels. In device pixels.
inline QRectF FittedPicture(QSizeF picture, QSize canvas) {
    if (picture.isEmpty() || canvas.isEmpty()) return {};
    const qreal scale = std::min(canvas.width() / picture.width(), canvas.height() / picture.height());
    const QSizeF shown = picture * scale;
    return {QPointF(std::floor((canvas.width() - shown.width()) / 2), std::floor((canvas.height() - shown.height()) / 2)),
            shown};
}

class ResourceArt {
public:
    virtual ~ResourceArt() = default;
    // The bitmap with this number at this device pixel ratio (its logical
    // size is the resource's); a null image when there is no such bitmap.
    virtual QImage Bitmap(int id, qreal devicePixelRatio) const = 0;
    // The top left part of that bitmap, `size` logical pixels or less where
    // the bitmap is smaller, painted on its own more quickly than the whole
    // and with the very pixels the whole has there (in any format); a null
    // image where the art has no quicker way than painting the whole.
    virtual QImage BitmapPart(int /*id*/, qreal /*devicePixelRatio*/, QSize /*size*/) const { return {}; }
    // That bitmap drawn again to fill `size` logical pixels at this ratio,
    // as FittedPicture places it, on its own paper where the proportions
    // leave room; a null image where the art draws it at its own size only.
    virtual QImage BitmapFitted(int /*id*/, qreal /*devicePixelRatio*/, QSize /*size*/) const { return {}; }
    // The icon with this number; a null icon when there is none.
    virtual QIcon Icon(int id) const = 0;
    // The text the bitmap with this number shows; empty for a picture without
    // text.
    virtual PictureText Text(int /*id*/) const { return {}; }
    // What a control of this dialog holds, for a box that no label names;
    // empty when a label names it.
    virtual std::u16string ControlName(int /*dialogId*/, int /*controlId*/) const { return {}; }
    // What the controls inside a frame without a caption have in common, for
    // a frame that gathers one setting's controls (asked with any control
    // inside it); empty for a frame that only draws lines.
    virtual std::u16string FrameName(int /*dialogId*/, int /*controlId*/) const { return {}; }
    // A caption the English window shortens to fit its control, in full
    // words, for the control's tooltip; empty for a caption that is whole.
    virtual QString EnglishCaptionInFull(int /*dialogId*/, int /*controlId*/) const { return {}; }
};

}  // namespace qtfront
