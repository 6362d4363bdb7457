// The program's icon, drawn rather than shipped.
#pragma once

#include <QtGlobal>

class QPainter;

namespace art {

// The icon drawn into a square of this size, on any paint device: the
// window's icon and the installed icons (bitmaps and scalable) alike.
void PaintIconArt(QPainter& painter, qreal size);

}  // namespace art
