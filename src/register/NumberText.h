// Text rules shared by the register's boxes and the operand's boxes.
#pragma once

#include <string>
#include <string_view>

// The largest unsigned 64-bit number, as the decimal boxes compare it.
inline constexpr std::u16string_view kMaxDecimal = u"18446744073709551615";

// A typed hex text cleaned up: "0x" in front, a doubled prefix removed, cut
// at the first character that is not a lowercase hex digit, lower case.
std::u16string NormaliseHex(std::u16string t);

// A decimal text a decimal box may keep: at most 20 digits and not above
// the largest 64-bit number.
bool FitsDecimalBox(const std::u16string& text);
