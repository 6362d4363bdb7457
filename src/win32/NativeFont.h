// The dialog font on Windows at a window's DPI: a Chinese sans-serif at the
// template's point size where the system has one, else the system's message
// font, and the base units that turn dialog units into pixels.
#pragma once

#include <memory>

#include "win32/Handles.h"

namespace win32 {

// A letter's average width and its line's height in pixels, unrounded.
struct LetterSize {
    double width = 0;
    double height = 0;
};

class NativeFont {
public:
    // `points` may be fractional: a dialog shrunk to fit its screen takes a
    // smaller font.
    NativeFont(double points, unsigned dpi);
    ~NativeFont();
    NativeFont(const NativeFont&) = delete;
    NativeFont& operator=(const NativeFont&) = delete;

    HFONT Handle() const { return m_font; }
    unsigned Dpi() const { return m_dpi; }
    double Points() const { return m_points; }
    // Horizontal base: half the average width of the 52 letters A-Z a-z,
    // rounded; vertical base: the font's height (as the Qt front end counts).
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    LetterSize Letters() const { return m_letters; }

    // The face the dialogs' texts are written for, where the system has it.
    static const wchar_t* ChineseFace();

private:
    HFONT m_font = nullptr;
    unsigned m_dpi = 96;
    double m_points = 9;
    int m_baseX = 0;
    int m_baseY = 0;
    LetterSize m_letters;
};

// The largest font no bigger than `points` at `dpi` whose letters take at
// most `most`: a font at a size in proportion comes out a little wider than
// in proportion, its advances rounded, and its texts would no longer fit.
std::unique_ptr<NativeFont> FontWithin(double points, unsigned dpi, LetterSize most);

}  // namespace win32
