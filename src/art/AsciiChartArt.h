// The picture of the ASCII chart window, drawn from the chart's table.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <string>

namespace art {

// The logical size of the chart picture, in pixels.
inline constexpr int kAsciiChartWidth = 1155;
inline constexpr int kAsciiChartHeight = 815;

// The chart at this device pixel ratio: its logical size stays the same, its
// pixels follow the screen so the text is sharp.
QImage PaintAsciiChart(qreal devicePixelRatio);
// The chart drawn to fill `size` logical pixels at this ratio, as
// qtfront::FittedPicture places it, its paper all around: as sharp at any
// size as at its own.
QImage PaintAsciiChart(qreal devicePixelRatio, QSize size);
// The chart with another footnote: the Windows program's, drawn here for it.
QImage PaintAsciiChart(qreal devicePixelRatio, QSize size, const std::u16string& footnote);

// Where the chart's heading (-1), each of its 16 rows (0 to 15) and its
// footnote (16) show in the picture, in logical pixels.
QRect AsciiChartLineRect(int line);

}  // namespace art
