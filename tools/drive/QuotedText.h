// Texts as a scenario file writes them, for the driver's output: in double
// quotes with the format's escapes, so a failure line can be copied back
// into a scenario.
#pragma once

#include <string>
#include <string_view>

namespace drive {

// UTF-8 text in double quotes. `"` and `\` are escaped, CR, LF and tab as
// \r \n \t, other control characters and unpaired surrogates as \uXXXX.
std::string Quote(std::u16string_view text);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// Strict UTF-8 decoding (no overlong forms, surrogates or values above
// U+10FFFF); false at the first invalid byte, with its offset in `badAt`.
bool DecodeUtf8(std::string_view bytes, std::u32string& out, std::size_t& badAt);

}  // namespace drive
