/*
 * Builds a dialog font of a given point size at a given DPI. It prefers an installed Chinese face,
 * then the system message font, then MS Shell Dlg 2, and measures the font's average letter width
 * and height for layout. FontWithin shrinks the size until the letters fit a bound.
 */
#include "win32/NativeFont.h"

#include <cmath>

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

// The dialogs are written for a Chinese desktop, whose dialog font is a
// Chinese sans-serif with its own Latin letters; most wanted first.
constexpr const wchar_t* kChineseFaces[] = {L"Microsoft YaHei UI", L"Microsoft YaHei"};

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool HasFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

const wchar_t* NativeFont::ChineseFace() {
    // Picked once per process: the first listed face that is installed, or null.
    static const wchar_t* const face = [] {
        HDC screen = GetDC(nullptr);
        const wchar_t* chosen = nullptr;
        for (const wchar_t* f : kChineseFaces)
            if (!chosen && HasFace(screen, f)) chosen = f;
        ReleaseDC(nullptr, screen);
        return chosen;
    }();
    return face;
}

NativeFont::NativeFont(double points, unsigned dpi) : m_dpi(dpi ? dpi : 96), m_points(points) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW face{};
    if (const wchar_t* chinese = ChineseFace()) {
        lstrcpynW(face.lfFaceName, chinese, LF_FACESIZE);
        face.lfCharSet = DEFAULT_CHARSET;
    } else if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, m_dpi) ||
               SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // The system links its message font to its Chinese fonts.
        face = metrics.lfMessageFont;
    } else {
        lstrcpynW(face.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
    }
    // A negative height asks for character height in pixels: 9 points at 96 dpi give -12.
    face.lfHeight = -static_cast<LONG>(std::lround(points * m_dpi / 72));
    face.lfWidth = 0;
    face.lfWeight = FW_NORMAL;
    face.lfItalic = FALSE;
    face.lfQuality = CLEARTYPE_QUALITY;
    m_font = CreateFontIndirectW(&face);

    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, m_font ? static_cast<HGDIOBJ>(m_font) : GetStockObject(DEFAULT_GUI_FONT));
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    GetTextExtentPoint32W(screen, kLetters, 52, &extent);
    TEXTMETRICW text{};
    GetTextMetricsW(screen, &text);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    // The rounded half of the width of two average letters: 52 letters 364 pixels wide give 364 /
    // 26 = 14, then (14 + 1) / 2 = 7.
    m_baseX = (extent.cx / 26 + 1) / 2;
    m_baseY = text.tmHeight;
    m_letters = {extent.cx / 52.0, static_cast<double>(text.tmHeight)};
    // A font the system could not measure still lays the dialog out.
    if (m_baseX <= 0 || m_baseY <= 0) {
        // At 144 dpi these give 10 by 24.
        m_baseX = 7 * static_cast<int>(m_dpi) / 96;
        m_baseY = 16 * static_cast<int>(m_dpi) / 96;
        m_letters = {static_cast<double>(m_baseX), static_cast<double>(m_baseY)};
    }
}

NativeFont::~NativeFont() {
    if (m_font) DeleteObject(m_font);
}

std::unique_ptr<NativeFont> FontWithin(double points, unsigned dpi, LetterSize most) {
    auto font = std::make_unique<NativeFont>(points, dpi);
    // Each step takes 2% off the size, at most 20 times, so the last font may still be larger than
    // most: 9 points end near 6.
    for (int step = 0; step < 20; ++step) {
        const LetterSize letters = font->Letters();
        // The 1e-6 slack keeps equal sizes from failing on rounding.
        if (letters.width <= most.width + 1e-6 && letters.height <= most.height + 1e-6) break;
        points *= 0.98;
        font = std::make_unique<NativeFont>(points, dpi);
    }
    return font;
}

}  // namespace win32
