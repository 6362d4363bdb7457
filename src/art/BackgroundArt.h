// The background pictures of the main window, painted at start-up instead
// of being shipped as files.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "dialog/Resources.h"

namespace art {

// Background number `variant` (0 to 10, each its own pattern) for bitmap
// resource `id` (which seeds its randomness, so it comes out alike each
// time), `size` logical pixels at this device pixel ratio, 24 bits a pixel.
// With `part`, only its top left `part` logical pixels (or less, where the
// picture is smaller), on a canvas of that size, left in the 32 bits a pixel
// it is painted in: it goes to the screen, not into the resource table.
QImage PaintBackground(int variant, int id, BitmapSize size, qreal dpr, std::optional<QSize> part = std::nullopt);

}  // namespace art
