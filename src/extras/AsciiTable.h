// What the ASCII chart shows for each of the codes 0 to 127.
#pragma once

#include <array>
#include <string>

struct AsciiEntry {
    int code;
    std::u16string glyph;        // the character, or for a control code its display glyph
    std::u16string ctrl;         // control codes: the Ctrl-key notation, "^@" to "^_"
    std::u16string mnemonic;     // control codes: "NUL" to "US"; 127: "DEL"
    std::u16string escape;       // control codes with a C escape sequence, such as "\0"
    std::u16string explanation;  // control codes: what the code means, in Chinese
};

// The 128 entries in code order.
const std::array<AsciiEntry, 128>& AsciiTable();

// The chart's title and footnote.
extern const char16_t kAsciiChartTitle[];
extern const char16_t kAsciiChartFootnote[];
// The footnote of the chart the Windows program shows, on any system: the
// Windows pictures are drawn on the host.
extern const char16_t kAsciiChartWindowsFootnote[];
