// What the front end asks the program for when a dialog names a picture or
// an icon by resource number: the program owns its pictures, the front end
// only shows them.
#pragma once

#include <QIcon>
#include <QImage>

namespace qtfront {

class ResourceArt {
public:
    virtual ~ResourceArt() = default;
    // The bitmap with this number at this device pixel ratio (its logical
    // size is the resource's); a null image when there is no such bitmap.
    virtual QImage Bitmap(int id, qreal devicePixelRatio) const = 0;
    // The icon with this number; a null icon when there is none.
    virtual QIcon Icon(int id) const = 0;
};

}  // namespace qtfront
