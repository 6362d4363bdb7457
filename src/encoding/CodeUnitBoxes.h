// Keeps the Unicode, ANSI and UTF-8 boxes showing the groups of every unit
// of the text box's text. Emptying them and writing every group again on
// each keystroke costs time in proportion to the text; this writes only the
// groups of the units that changed since it last ran, into the boxes in
// place, and comes to the very same texts.
#pragma once

#include <array>
#include <cstdint>

#include "encoding/GroupOffsets.h"
#include "platform/SharedText.h"

namespace platform {
class CWnd;
}

namespace encoding {

class CodeUnitBoxes {
public:
    // Brings the three boxes to the groups of every unit of `text` in
    // `codePage`, each written as by SetWindowText (the caret at the start,
    // no undo), except a box that was empty and stays empty. A box that no
    // longer shows what the last call left in it is written whole.
    void Follow(platform::CWnd& unicode, platform::CWnd& ansi, platform::CWnd& utf8, const platform::SharedText& text,
                unsigned codePage);
    // Whether the groups of every unit of `units` in `codePage` fit each box:
    // none longer than platform::MaxTextLength.
    static bool Fit(std::u16string_view units, unsigned codePage);

private:
    platform::SharedText m_units;  // the text the boxes were brought to last
    unsigned m_codePage = 0;
    std::array<uint64_t, 3> m_stamps{};  // what each box showed then
    GroupOffsets m_offsets;              // of m_units in m_codePage
};

}  // namespace encoding
