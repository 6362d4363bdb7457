// The dialog font on Windows: the system's message font at the template's
// point size, and the base units that turn dialog units into pixels.
#pragma once

#include "win32/Handles.h"

namespace win32 {

class NativeFont {
public:
    explicit NativeFont(int pointSize);
    ~NativeFont();
    NativeFont(const NativeFont&) = delete;
    NativeFont& operator=(const NativeFont&) = delete;

    HFONT Handle() const { return m_font; }
    // Horizontal base: half the average width of the 52 letters A-Z a-z,
    // rounded; vertical base: the font's height (as the Qt front end counts).
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

private:
    HFONT m_font = nullptr;
    int m_baseX = 0;
    int m_baseY = 0;
};

}  // namespace win32
