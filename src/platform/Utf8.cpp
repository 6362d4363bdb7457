/*
 * Converts between UTF-16 and UTF-8. Both decoders read through NextCodePoint, which checks each
 * byte against the well-formed ranges. DecodeUtf8 writes U+FFFD for each bad piece, while
 * DecodeUtf8Strict stops at the first one. Encoding joins surrogate pairs into one code point and
 * replaces lone surrogates before writing bytes.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace platform {

namespace {

// This value lies above every code point, which ends at 0x10FFFF, so it cannot be mistaken for
// one.
constexpr char32_t kBad = 0xFFFFFFFF;

// Reads one sequence at `i` and moves past it: its code point, or kBad
// after the longest start of a well-formed sequence (at least one byte).
char32_t NextCodePoint(const uint8_t* s, size_t length, size_t& i) {
    const uint8_t b = s[i++];
    if (b < 0x80) return b;
    size_t trail;
    // The narrowed range applies to the second byte only; the loop's step resets it to 80..BF for
    // the later trail bytes.
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    char32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
        trail = 1, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        trail = 2, c = b & 0x0F;
        if (b == 0xE0) low = 0xA0;   // overlong
        if (b == 0xED) high = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        trail = 3, c = b & 0x07;
        if (b == 0xF0) low = 0x90;   // overlong
        if (b == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return kBad;
    }
    for (size_t k = 0; k < trail; ++k, low = 0x80, high = 0xBF) {
        // The offending byte is not consumed, so it starts the next sequence. In E2 82 41, E2 82
        // gives one kBad and 41 then reads as 'A'.
        if (i >= length || s[i] < low || s[i] > high) return kBad;
        c = c << 6 | (s[i++] & 0x3F);
    }
    return c;
}

}  // namespace

std::string EncodeUtf8(std::u16string_view text) {
    // Three bytes per unit is always enough: a BMP unit needs at most 3, and a surrogate pair of
    // two units needs 4.
    std::string out(3 * text.size(), '\0');
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out[n++] = static_cast<char>(c);
        } else if (c < 0x800) {
            out[n++] = static_cast<char>(0xC0 | c >> 6);
            out[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out[n++] = static_cast<char>(0xE0 | c >> 12);
            out[n++] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out[n++] = static_cast<char>(0xF0 | c >> 18);
            out[n++] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out[n++] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(n);
    return out;
}

std::u16string DecodeUtf8(std::string_view bytes) {
    // Each byte yields at most one unit; a 4-byte sequence yields two, so the byte count is an
    // upper bound.
    std::u16string out(bytes.size(), u'\0');
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = 0;
    for (size_t i = 0; i < bytes.size();) {
        const char32_t c = NextCodePoint(s, bytes.size(), i);
        if (c == kBad) {
            out[n++] = u'\uFFFD';
        } else if (c < 0x10000) {
            out[n++] = static_cast<char16_t>(c);
        } else {
            out[n++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    out.resize(n);
    return out;
}

bool DecodeUtf8Strict(std::string_view bytes, std::u32string& out, std::size_t& badAt) {
    out.clear();
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t i = 0; i < bytes.size();) {
        const size_t start = i;
        const char32_t c = NextCodePoint(s, bytes.size(), i);
        if (c == kBad) {
            // badAt is the offset where the failing sequence began. out keeps the code points read
            // before it, and badAt is left untouched on success.
            badAt = start;
            return false;
        }
        out += c;
    }
    return true;
}

}  // namespace platform
