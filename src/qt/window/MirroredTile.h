// A picture made to tile without seams.
#pragma once

#include <QPixmap>

namespace qtfront {

// The picture and its mirror images, two by two (as is, mirrored left to
// right, top to bottom, and both): tiled, its copies meet edge to edge in
// the same pixels, where the picture's own copies would meet in a seam.
// Of the picture's pixel ratio.
QPixmap MirroredTile(const QPixmap& picture);

}  // namespace qtfront
