// The edit boxes that colour themselves by their text: the 64 bit cells, and
// the two decimal boxes with the marker text "Overflow".
#pragma once

#include <cstdint>
#include <string>

#include "platform/CEdit.h"

class CColourEdit : public platform::CEdit {
public:
    static constexpr uint32_t kLightGrey = 0xC0C0C0;
    static constexpr uint32_t kWhite = 0xFFFFFF;

    // The background of a control with this number and text: light grey for a
    // bit cell holding "1" or a decimal box holding "Overflow", else white.
    static uint32_t BackgroundFor(int id, const std::u16string& text);
};
