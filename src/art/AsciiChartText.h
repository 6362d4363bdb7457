// The ASCII chart as lines of text, the same grid the chart's picture shows:
// a heading line, then one line for each of the 16 rows (the codes with the
// same low four bits), then the footnote.
#pragma once

#include "qt/desktop/ResourceArt.h"

namespace art {

qtfront::PictureText AsciiChartText();

}  // namespace art
