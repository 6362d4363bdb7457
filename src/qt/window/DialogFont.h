// The font a dialog is laid out in, and its base units: how dialog units
// become pixels.
#pragma once

#include <QFont>
#include <QSize>

namespace qtfront {

// A sans-serif at the template's point size that has the Chinese captions'
// glyphs: the desktop's own when it has them, else a Chinese sans-serif with
// the desktop's behind it.
QFont DialogFont(int pointSize);

// Horizontal base: the average width of the 52 letters A-Z a-z, rounded.
// Vertical base: the font's height. x pixels = x units * horizontal / 4,
// y pixels = y units * vertical / 8.
QSize BaseUnits(const QFont& font);

// The font made smaller, and base units to match, where a dialog of
// `dialogUnits` laid out in `base` would not fit `room` (pixels, the
// window's frame left out): the dialog then fits it whole. Unchanged where
// it fits.
void FitDialog(QFont& font, QSize& base, QSize dialogUnits, QSize room);

}  // namespace qtfront
