/*
 * Renders UTF-16 text as a quoted, escaped UTF-8 string for failure output, encodes code points as
 * UTF-8, and hands strict decoding to the program's own decoder. Quote walks the code units,
 * escapes what the scenario format escapes, joins valid surrogate pairs into one code point and
 * passes everything else through AppendUtf8.
 */
#include "QuotedText.h"

#include <cstdio>

#include "platform/Utf8.h"

namespace drive {

namespace {

void AppendEscape(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", unit);
    out += buf;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

// Picks the 1- to 4-byte form by range; for example, U+00E9 gives C3 A9 (0xC0|0x03, then
// 0x80|0x29). Quote never passes a lone surrogate here.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Quote(std::u16string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
            case u'"': out += "\\\""; continue;
            case u'\\': out += "\\\\"; continue;
            case u'\r': out += "\\r"; continue;
            case u'\n': out += "\\n"; continue;
            case u'\t': out += "\\t"; continue;
            default: break;
        }
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            AppendEscape(out, c);
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // A pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, which is written as four UTF-8 bytes.
            AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendEscape(out, c);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out + "\"";
}

bool DecodeUtf8(std::string_view bytes, std::u32string& out, std::size_t& badAt) {
    // The program's own reading of UTF-8, so scenarios and the program agree
    // on what a byte sequence means.
    return platform::DecodeUtf8Strict(bytes, out, badAt);
}

}  // namespace drive
