// The program's pictures: the background bitmaps and the icon, painted at
// start-up instead of being shipped as files.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace qtfront {

// The bitmap resource with this number, 24 bits per pixel, drawn for the
// application's device pixel ratio (its logical size is the resource's); a
// null image when the program has no such bitmap.
QImage BitmapResource(int id);
QImage BitmapResource(int id, qreal devicePixelRatio);
// What a picture shows as text, for the pictures that show text: its title
// and its lines, read out one at a time by assistive technologies.
struct PictureText {
    QString title;
    QStringList lines;
    QList<QRect> lineRects;  // where each line shows in the picture, in pixels
};
// The text of the bitmap resource with this number; empty for a picture
// without text.
PictureText BitmapResourceText(int id);
// The icon resource with this number; a null icon when there is none.
QIcon IconResource(int id);
// The program's icon drawn into a square of this size, on any paint device:
// the window's icon and the installed icons (bitmaps and scalable) alike.
void PaintIconArt(QPainter& painter, qreal size);

}  // namespace qtfront
