// The one UTF-8 converter of the program, strict: overlong forms, encoded
// surrogates, bytes past U+10FFFF and broken sequences decode to U+FFFD, one
// for each maximal part of a sequence that could have been well-formed; a
// lone surrogate encodes as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string EncodeUtf8(std::u16string_view text);
std::u16string DecodeUtf8(std::string_view bytes);

// The same reading, for a caller that must refuse bad input rather than
// replace it: the code points, or false with the offset of the first byte
// that starts no well-formed sequence.
bool DecodeUtf8Strict(std::string_view bytes, std::u32string& out, std::size_t& badAt);

}  // namespace platform
