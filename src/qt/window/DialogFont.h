// The font a dialog is laid out in, and its base units: how dialog units
// become pixels.
#pragma once

#include <QFont>
#include <QSize>
#include <QSizeF>

namespace qtfront {

// A sans-serif at the template's point size that has the Chinese captions'
// glyphs: the desktop's own when it has them, else a Chinese sans-serif with
// the desktop's behind it.
QFont DialogFont(int pointSize);

// Horizontal base: the average width of the 52 letters A-Z a-z, rounded.
// Vertical base: the font's height. x pixels = x units * horizontal / 4,
// y pixels = y units * vertical / 8.
QSize BaseUnits(const QFont& font);

// The font made smaller, and the base units with it, where a dialog of
// `dialogUnits` laid out in `base` would not fit `room` (pixels, the
// window's frame left out): the whole dialog shrinks by one factor, its
// proportions kept, and fits the room, down to the smallest size whose texts
// still read on a screen of this device pixel ratio. Unchanged where it fits.
// Returns the factor (1 where it fits).
qreal FitDialog(QFont& font, QSizeF& base, QSize dialogUnits, QSize room, qreal devicePixelRatio);

}  // namespace qtfront
