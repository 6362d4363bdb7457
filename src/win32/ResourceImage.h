// Pictures from the program's resources as pixels: PNG data decoded with the
// system's imaging component (WIC), scaled with a filter that averages what
// it shrinks, and handed to GDI as a DIB section.
#pragma once

#include <cstdint>
#include <vector>

struct HBITMAP__;
typedef HBITMAP__* HBITMAP;

namespace win32 {

// Rows from the top, each pixel 0xAARRGGBB (blue first in memory, as GDI's
// 32-bit DIBs hold it).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> data;
    bool Empty() const { return data.empty(); }
    uint32_t At(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
};

// The PNG stored as RCDATA `id` in the executable, decoded; empty when there
// is none or it does not decode.
Pixels LoadPngResource(int id);

// `from` at `width` x `height`. Shrunk, each pixel is the average of the
// pixels it covers, so that thin lines stay as shades rather than drop out;
// enlarged, blended between the nearest (bilinear). The same size gives the
// same pixels.
Pixels Resample(const Pixels& from, int width, int height);

// A top-down 32-bit DIB section of the pixels; null when empty.
HBITMAP ToBitmap(const Pixels& pixels);
// The same, `width` x `height` pixels of the picture repeated mirrored:
// itself, then mirrored left to right to its right, upside down below, and
// both across (a tile whose edges meet at twice its size, which is the
// most it takes). Written straight into the bitmap: a copy of this size
// costs a start under Wine milliseconds.
HBITMAP ToMirroredBitmap(const Pixels& picture, int width, int height);

}  // namespace win32
