/*
 * Decodes a PNG held as an RCDATA resource through WIC into 32-bit BGRA pixels, resamples them
 * with a separable filter in 14-bit fixed point, and turns them into top-down DIB sections,
 * optionally grown by mirroring the picture across its right and bottom edges. Com and ComScope
 * release each interface and end COM as their scopes close, so every early return in the decode
 * leaves nothing held.
 */
#include "win32/ResourceImage.h"

#include <algorithm>
#include <cmath>

#include "win32/SystemHeaders.h"

#include <wincodec.h>

namespace win32 {

namespace {

// Releases a COM interface when it goes.
template <typename T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    // Returns the address of the held pointer, so &factory can be passed where an out parameter is
    // needed.
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// COM for the decoding, on this thread, as long as it runs.
struct ComScope {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope() {
        // Ended only if begun: S_FALSE counts as success and must be balanced too, while a failure
        // such as a thread already in another apartment leaves COM as it was.
        if (SUCCEEDED(hr)) CoUninitialize();
    }
};

// One destination pixel's source pixels along one axis, and their weights
// (fixed point, summing to 1 << 14).
struct Taps {
    int first = 0;
    std::vector<int> weights;
};

constexpr int kOne = 1 << 14;

// Shrinking, each pixel is the average of the source pixels under it, by
// how much of each it covers; enlarging, the two nearest blended by
// distance (a tent a source pixel wide).
double Weight(int x, double centre, double scale) {
    // Enlarging: the weight falls linearly from 1 at the centre to 0 a pixel away; centre 2.3
    // gives pixel 1 (mid 1.5) 0.2 and pixel 2 (mid 2.5) 0.8.
    if (scale >= 1) return std::max(0.0, 1 - std::abs(x + 0.5 - centre));
    const double half = 0.5 / scale;
    // Shrinking: the overlap of pixel [x, x+1) with a box 1/scale wide; halving, centre 1 gives
    // pixels 0 and 1 a weight of 1 each and pixel 2 none.
    return std::max(0.0, std::min<double>(x + 1, centre + half) - std::max<double>(x, centre - half));
}

std::vector<Taps> AxisTaps(int from, int to) {
    const double scale = static_cast<double>(to) / from;
    const double radius = scale < 1 ? 0.5 / scale + 1 : 1;
    std::vector<Taps> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) / scale;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - radius)));
        const int hi = std::min(from - 1, static_cast<int>(std::ceil(centre + radius)));
        std::vector<double> w;
        double sum = 0;
        for (int x = lo; x <= hi; ++x) {
            w.push_back(Weight(x, centre, scale));
            sum += w.back();
        }
        Taps& t = taps[static_cast<std::size_t>(i)];
        t.first = lo;
        if (sum <= 0) {
            // Past the edge: the nearest pixel.
            t.first = std::clamp(static_cast<int>(centre), 0, from - 1);
            t.weights = {kOne};
            continue;
        }
        int given = 0;
        for (double weight : w) {
            t.weights.push_back(static_cast<int>(std::lround(weight / sum * kOne)));
            given += t.weights.back();
        }
        // Rounding's remainder to the heaviest tap: the weights sum to one.
        *std::max_element(t.weights.begin(), t.weights.end()) += kOne - given;
    }
    return taps;
}

uint32_t Blend(const std::vector<uint32_t>& data, std::size_t start, std::size_t step, const Taps& t) {
    int64_t sum[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < t.weights.size(); ++k) {
        // Step 1 walks a row, step width walks a column of the intermediate image.
        const uint32_t p = data[start + (static_cast<std::size_t>(t.first) + k) * step];
        for (int c = 0; c < 4; ++c) sum[c] += static_cast<int64_t>((p >> (8 * c)) & 0xFF) * t.weights[k];
    }
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
        out |= static_cast<uint32_t>(std::clamp<int64_t>((sum[c] + kOne / 2) >> 14, 0, 255)) << (8 * c);
    return out;
}

}  // namespace

Pixels LoadPngResource(int id) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    // No such resource, or an empty one: empty pixels.
    if (!bytes || !size) return {};

    ComScope com;
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICBitmapSource> converted;
    UINT width = 0;
    UINT height = 0;
    // The chain stops at its first failure; any failure, or a zero size, gives empty pixels.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(bytes), size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) ||
        FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.p, &converted)) ||
        FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0)
        return {};
    Pixels pixels{static_cast<int>(width), static_cast<int>(height),
                  std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
    if (FAILED(converted->CopyPixels(nullptr, width * 4, width * height * 4,
                                     reinterpret_cast<BYTE*>(pixels.data.data()))))
        return {};
    return pixels;
}

Pixels Resample(const Pixels& from, int width, int height) {
    if (from.Empty() || width <= 0 || height <= 0) return {};
    if (width == from.width && height == from.height) return from;
    const std::vector<Taps> across = AxisTaps(from.width, width);
    const std::vector<Taps> down = AxisTaps(from.height, height);
    // Across first, every source row; then down each new column.
    std::vector<uint32_t> rows(static_cast<std::size_t>(width) * from.height);
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < width; ++x)
            rows[static_cast<std::size_t>(y) * width + x] =
                Blend(from.data, static_cast<std::size_t>(y) * from.width, 1, across[static_cast<std::size_t>(x)]);
    Pixels out{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.data[static_cast<std::size_t>(y) * width + x] =
                Blend(rows, static_cast<std::size_t>(x), static_cast<std::size_t>(width), down[static_cast<std::size_t>(y)]);
    return out;
}

namespace {

// A top-down 32-bit DIB section and its pixels.
HBITMAP NewBitmap(int width, int height, uint32_t** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    // A bitmap without memory cannot be written: it is deleted and the call fails.
    if (bitmap && !memory) {
        DeleteObject(bitmap);
        return nullptr;
    }
    *bits = static_cast<uint32_t*>(memory);
    return bitmap;
}

}  // namespace

HBITMAP ToBitmap(const Pixels& pixels) { return ToMirroredBitmap(pixels, pixels.width, pixels.height); }

HBITMAP ToMirroredBitmap(const Pixels& picture, int width, int height) {
    if (picture.Empty() || width <= 0 || height <= 0) return nullptr;
    const int w = picture.width;
    const int h = picture.height;
    // One reflection at most: beyond twice the picture's size there is nothing to mirror.
    width = std::min(width, 2 * w);
    height = std::min(height, 2 * h);
    uint32_t* bits = nullptr;
    HBITMAP bitmap = NewBitmap(width, height, &bits);
    if (!bitmap) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows past the bottom read back upward: with h = 10, row 10 reads row 9 and row 12 reads
        // row 7.
        const uint32_t* from = picture.data.data() + static_cast<std::size_t>(y < h ? y : 2 * h - 1 - y) * w;
        uint32_t* to = bits + static_cast<std::size_t>(y) * width;
        std::copy_n(from, std::min(width, w), to);
        // Likewise across: column w reads w - 1, column w + 1 reads w - 2.
        for (int x = w; x < width; ++x) to[x] = from[2 * w - 1 - x];
    }
    return bitmap;
}

}  // namespace win32
