// The conversion tables of one single- or double-byte code page, and
// conversions through them with the system's rules for gaps: a lead byte
// takes the next byte with it unless that is a zero byte or there is none,
// and one unit gives one character (or '?', the default character).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePageTable.h"

namespace platform {

struct ConversionTables {
    std::array<bool, 256> lead{};
    std::array<char16_t, 256> single{};  // a lead byte alone: the default character
    std::vector<char16_t> pairs;         // [lead << 8 | trail]; double-byte code pages only
    std::vector<uint16_t> encode;        // per UTF-16 unit: a byte, or lead << 8 | trail
};

// The tables of a measured code page (see CodePageTable.h); null when its
// text does not follow that form.
std::unique_ptr<ConversionTables> TablesFromMeasured(const CodePageTable& table);

std::string EncodeWithTables(const ConversionTables& tables, std::u16string_view text);
std::u16string DecodeWithTables(const ConversionTables& tables, std::string_view bytes);

}  // namespace platform
