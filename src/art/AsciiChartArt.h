// The picture of the ASCII chart window, drawn from the chart's table.
#pragma once

#include <QImage>

namespace art {

// The logical size of the chart picture, in pixels.
inline constexpr int kAsciiChartWidth = 1155;
inline constexpr int kAsciiChartHeight = 815;

// The chart at this device pixel ratio: its logical size stays the same, its
// pixels follow the screen so the text is sharp.
QImage PaintAsciiChart(qreal devicePixelRatio);

}  // namespace art
