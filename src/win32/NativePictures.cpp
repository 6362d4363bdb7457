#include "win32/NativePictures.h"

#include <algorithm>
#include <cmath>

#include "dialog/Resources.h"
#include "win32/NativeTranslation.h"
#include "win32/SystemHeaders.h"
#include "win32/resources/ArtResources.h"

namespace win32 {

namespace {

constexpr unsigned kBaseDpi = 96;

// The resource of a picture at one device pixel a pixel, and at two where
// there is one.
struct PictureResources {
    int single;
    int twice;
};

PictureResources ResourcesOf(int resource) {
    if (resource != BW_CHART_ZH) return {resource, 0};
    return PicturesInEnglish() ? PictureResources{BW_CHART_EN, BW_CHART_EN_2X}
                               : PictureResources{BW_CHART_ZH, BW_CHART_ZH_2X};
}

unsigned WindowDpi(HWND window) {
    const unsigned dpi = GetDpiForWindow(window);
    return dpi ? dpi : kBaseDpi;
}

}  // namespace

bool PicturesInEnglish() { return CurrentUiLanguage() == UiLanguage::English; }

HICON LoadProgramIcon(int size) {
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(BW_ICON_PROGRAM), IMAGE_ICON, size, size, 0));
}

Pixels PictureForControl(int resource, int width, int height) {
    const PictureResources ids = ResourcesOf(resource);
    Pixels single = LoadPngResource(ids.single);
    if (single.Empty() || width <= 0 || height <= 0) return {};
    // Fitted whole into the control, as the Qt window places it: the
    // largest size of the same shape, centred.
    const double scale = std::min(static_cast<double>(width) / single.width, static_cast<double>(height) / single.height);
    const int shownWidth = std::max(1, static_cast<int>(std::lround(single.width * scale)));
    const int shownHeight = std::max(1, static_cast<int>(std::lround(single.height * scale)));
    const int left = (width - shownWidth) / 2;
    const int top = (height - shownHeight) / 2;
    const uint32_t paper = single.At(0, 0);
    Pixels source = std::move(single);
    // Enlarged, the picture drawn at twice the pixels is the sharper one.
    if (scale > 1 && ids.twice) {
        Pixels twice = LoadPngResource(ids.twice);
        if (!twice.Empty()) source = std::move(twice);
    }
    const Pixels shown = Resample(source, shownWidth, shownHeight);
    Pixels canvas{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height, paper)};
    for (int y = 0; y < shownHeight && top + y < height; ++y)
        std::copy_n(shown.data.begin() + static_cast<std::ptrdiff_t>(y) * shownWidth, std::min(shownWidth, width - left),
                    canvas.data.begin() + static_cast<std::ptrdiff_t>(top + y) * width + left);
    return canvas;
}

NativePictures::NativePictures(HWND window) : m_window(window) {}

NativePictures::~NativePictures() {
    if (m_backgroundBrush) DeleteObject(m_backgroundBrush);
    if (m_bigIcon) DestroyIcon(m_bigIcon);
    if (m_smallIcon) DestroyIcon(m_smallIcon);
    for (auto& [control, shown] : m_shown)
        if (shown.bitmap) DeleteObject(static_cast<HBITMAP>(shown.bitmap));
}

void NativePictures::Mirror(int icon, int background) {
    const unsigned dpi = WindowDpi(m_window);
    if (icon && (icon != m_icon || dpi != m_iconDpi)) {
        m_icon = icon;
        m_iconDpi = dpi;
        HICON big = LoadProgramIcon(GetSystemMetricsForDpi(SM_CXICON, dpi));
        HICON small = LoadProgramIcon(GetSystemMetricsForDpi(SM_CXSMICON, dpi));
        SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        // The window holds the new ones now: the old ones may go.
        if (m_bigIcon) DestroyIcon(m_bigIcon);
        if (m_smallIcon) DestroyIcon(m_smallIcon);
        m_bigIcon = big;
        m_smallIcon = small;
    }
    if (background != m_background) {
        m_background = background;
        m_backgroundDpi = 0;
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

HBRUSH NativePictures::BackgroundBrush() {
    if (!m_background) return nullptr;
    // Made again for another DPI: the picture keeps its size in logical
    // pixels, as the Qt window's does.
    const unsigned dpi = WindowDpi(m_window);
    const BitmapSize size = BitmapResourceSize(m_background);
    const int width = MulDiv(size.width, static_cast<int>(dpi), kBaseDpi);
    const int height = MulDiv(size.height, static_cast<int>(dpi), kBaseDpi);
    // The picture mirrored beyond its edges as far as the window reaches,
    // up to the tile of four, which repeats: most windows outgrow the
    // picture a little, and each pixel of the tile costs the start.
    RECT client{};
    GetClientRect(m_window, &client);
    const int tileWidth = std::clamp<int>(client.right, width, 2 * width);
    const int tileHeight = std::clamp<int>(client.bottom, height, 2 * height);
    if (m_backgroundBrush && m_backgroundDpi == dpi && tileWidth <= m_tileWidth && tileHeight <= m_tileHeight)
        return m_backgroundBrush;
    if (m_backgroundBrush) DeleteObject(m_backgroundBrush);
    m_backgroundBrush = nullptr;
    m_backgroundDpi = dpi;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    Pixels picture = LoadPngResource(m_background);
    if (picture.Empty()) return nullptr;
    if (picture.width != width || picture.height != height) picture = Resample(picture, width, height);
    HBITMAP tile = ToMirroredBitmap(picture, tileWidth, tileHeight);
    if (!tile) return nullptr;
    m_backgroundBrush = CreatePatternBrush(tile);
    DeleteObject(tile);  // the brush has its own copy
    return m_backgroundBrush;
}

bool NativePictures::PaintBackground(HDC hdc) {
    HBRUSH brush = BackgroundBrush();
    if (!brush) return false;
    // The brush starts at the window's top left, wherever the DC's origin
    // was moved for a control that paints its parent's background.
    POINT origin{};
    GetViewportOrgEx(hdc, &origin);
    SetBrushOrgEx(hdc, origin.x, origin.y, nullptr);
    RECT client{};
    GetClientRect(m_window, &client);
    FillRect(hdc, &client, brush);
    return true;
}

HBRUSH NativePictures::SeeThrough(HDC hdc, HWND control) {
    HBRUSH brush = BackgroundBrush();
    if (!brush) return nullptr;
    POINT at{0, 0};
    MapWindowPoints(control, m_window, &at, 1);
    SetBrushOrgEx(hdc, -at.x, -at.y, nullptr);
    // A caption drawn straight on the light picture is dark, whatever the
    // desktop's colours, as in the Qt window.
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, IsWindowEnabled(control) ? RGB(0, 0, 0) : RGB(0xBE, 0xBE, 0xBE));
    return brush;
}

bool NativePictures::DrawItem(const DRAWITEMSTRUCT& item, bool icon, int resource) {
    if (item.CtlType != ODT_STATIC) return false;
    const RECT& r = item.rcItem;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return true;
    if (icon) {
        // The window's background under the icon's clear parts.
        HBRUSH brush = SeeThrough(item.hDC, item.hwndItem);
        FillRect(item.hDC, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        const int side = std::min(width, height);
        if (HICON drawn = LoadProgramIcon(side)) {
            DrawIconEx(item.hDC, r.left, r.top, drawn, side, side, 0, nullptr, DI_NORMAL);
            DestroyIcon(drawn);
        }
        return true;
    }
    Shown& shown = m_shown[item.hwndItem];
    const bool english = PicturesInEnglish();
    if (!shown.bitmap || shown.width != width || shown.height != height || shown.english != english) {
        if (shown.bitmap) DeleteObject(static_cast<HBITMAP>(shown.bitmap));
        shown = {width, height, english, ToBitmap(PictureForControl(resource, width, height))};
    }
    if (!shown.bitmap) {
        FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, static_cast<HBITMAP>(shown.bitmap));
    BitBlt(item.hDC, r.left, r.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return true;
}

}  // namespace win32
