// The program's pictures: the background bitmaps and the icon, painted at
// start-up instead of being shipped as files.
#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

namespace qtfront {

// The bitmap resource with this number, 24 bits per pixel, drawn for the
// application's device pixel ratio (its logical size is the resource's); a
// null image when the program has no such bitmap.
QImage BitmapResource(int id);
QImage BitmapResource(int id, qreal devicePixelRatio);
// The icon resource with this number; a null icon when there is none.
QIcon IconResource(int id);
// The program's icon drawn into a square of this size, on any paint device:
// the window's icon and the installed icons (bitmaps and scalable) alike.
void PaintIconArt(QPainter& painter, qreal size);

}  // namespace qtfront
