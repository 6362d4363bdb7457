#include "win32/NativeFont.h"

#include "win32/SystemHeaders.h"

namespace win32 {

NativeFont::NativeFont(int pointSize) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW face{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) face = metrics.lfMessageFont;
    else lstrcpynW(face.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
    HDC screen = GetDC(nullptr);
    face.lfHeight = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    face.lfWidth = 0;
    m_font = CreateFontIndirectW(&face);

    HGDIOBJ old = SelectObject(screen, m_font ? static_cast<HGDIOBJ>(m_font) : GetStockObject(DEFAULT_GUI_FONT));
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    GetTextExtentPoint32W(screen, kLetters, 52, &extent);
    TEXTMETRICW text{};
    GetTextMetricsW(screen, &text);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    m_baseX = (extent.cx / 26 + 1) / 2;
    m_baseY = text.tmHeight;
    // A font the system could not measure still lays the dialog out.
    if (m_baseX <= 0 || m_baseY <= 0) {
        m_baseX = 7;
        m_baseY = 16;
    }
}

NativeFont::~NativeFont() {
    if (m_font) DeleteObject(m_font);
}

}  // namespace win32
