// Wide (UTF-16) text helpers with the widths and behaviour of the platform's
// C library, which the handlers rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 <-> UTF-16 for program texts and formatted numbers.
std::u16string Widen(std::string_view utf8);
std::string Narrow(std::u16string_view text);

// printf-style formatting into narrow text, widened.
std::u16string Format(const char* format, ...);

// Replaces "%1" with the argument (the framework's message formatting).
std::u16string FormatMessage1(std::u16string_view pattern, std::u16string_view arg);

// The C library conversions. Each skips leading white space, takes an optional
// sign, in base 16 an optional "0x"/"0X" prefix, stops at the first character
// that is not a digit of the base and never fails. `end`, when given, receives
// the index where reading stopped (0 when no digit was read).
// wcstoul reads an unsigned 32-bit value (the platform's unsigned long) and
// saturates at 4294967295; _wcstoui64 saturates at 18446744073709551615;
// wcstol reads a signed 32-bit value and saturates at its limits.
uint32_t wcstoul(std::u16string_view text, std::size_t* end, int base);
uint64_t _wcstoui64(std::u16string_view text, std::size_t* end, int base);
int32_t wcstol(std::u16string_view text, std::size_t* end, int base);

// A formatted read with "%x": hex digits after optional blanks and an optional
// "0x" prefix, the value truncated to 32 bits as the C library stores it.
// Returns the number of fields read (0 or 1), as swscanf does.
int ScanHex32(std::u16string_view text, uint32_t* value);

}  // namespace platform
