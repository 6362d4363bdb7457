/*
 * UTF-16 text helpers in the manner of C library calls. Widen and Narrow forward to the UTF-8
 * converter. Format measures printf output with one vsnprintf call before writing it with a
 * second. The three number readers share Scan, and each applies its own sign and saturation rule
 * to the magnitude. ScanHex32 reads by itself and wraps rather than saturates.
 */
#include "platform/WideText.h"

#include "platform/Utf8.h"

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <vector>

namespace platform {

std::u16string Widen(std::string_view utf8) { return DecodeUtf8(utf8); }

std::string Narrow(std::u16string_view text) { return EncodeUtf8(text); }

std::u16string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring call uses up a va_list, so it gets a copy and the real write uses the
    // original.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative n means a formatting error; the one-byte buffer then yields an empty result.
    std::vector<char> buffer(n > 0 ? n + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return Widen(std::string_view(buffer.data(), n > 0 ? n : 0));
}

std::u16string FormatMessage1(std::u16string_view pattern, std::u16string_view arg) {
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Every "%1" is replaced, and the argument is not scanned again; "%2" and "%%" pass
        // through. For example, "%1 of %1" with "x" gives "x of x".
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u'1') {
            out += arg;
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

namespace {

bool IsSpace(char16_t c) {
    // Blanks are space, \t through \r, no-break space U+00A0 and ideographic space U+3000.
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u3000' || c == u'\u00A0';
}

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    // 99 exceeds any base up to 36, so it ends the digit loop.
    return 99;
}

struct Parsed {
    uint64_t magnitude = 0;  // saturated at `limit` + 1 when too large
    bool negative = false;
    bool overflow = false;
    bool any = false;
    std::size_t end = 0;
};

// The shared scanner of the three conversions: magnitude with overflow past
// `limit`.
Parsed Scan(std::u16string_view text, int base, uint64_t limit) {
    Parsed p;
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        p.negative = text[i] == u'-';
        ++i;
    }
    if (base == 0) {
        if (i < text.size() && text[i] == u'0') {
            // With base 0, a leading "0x" selects 16, any other leading 0 selects 8, and anything
            // else selects 10.
            base = (i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X')) ? 16 : 8;
        } else {
            base = 10;
        }
    }
    // The prefix is skipped only when a hex digit follows, so "0x" alone reads the 0 and stops at
    // 'x', with end 1.
    if (base == 16 && i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        i + 2 < text.size() && DigitValue(text[i + 2]) < 16) {
        i += 2;
    }
    for (; i < text.size(); ++i) {
        int d = DigitValue(text[i]);
        if (d >= base) break;
        p.any = true;
        // After an overflow, digits are still consumed, so end lands past the whole number.
        if (p.overflow) continue;
        // Tests magnitude * base + d > limit without overflowing. For a uint32 in base 10,
        // 429496729 followed by 6 overflows, but followed by 5 it gives 4294967295.
        if (p.magnitude > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) {
            p.overflow = true;
        } else {
            p.magnitude = p.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        }
    }
    // Without a digit, end is 0 even when blanks or a sign were skipped.
    p.end = p.any ? i : 0;
    return p;
}

}  // namespace

uint32_t wcstoul(std::u16string_view text, std::size_t* end, int base) {
    Parsed p = Scan(text, base, std::numeric_limits<uint32_t>::max());
    if (end) *end = p.end;
    if (p.overflow) return std::numeric_limits<uint32_t>::max();
    uint32_t v = static_cast<uint32_t>(p.magnitude);
    // A negative value wraps as the C library's does: "-1" gives 4294967295.
    return p.negative ? static_cast<uint32_t>(0u - v) : v;
}

uint64_t _wcstoui64(std::u16string_view text, std::size_t* end, int base) {
    Parsed p = Scan(text, base, std::numeric_limits<uint64_t>::max());
    if (end) *end = p.end;
    if (p.overflow) return std::numeric_limits<uint64_t>::max();
    return p.negative ? 0 - p.magnitude : p.magnitude;
}

int32_t wcstol(std::u16string_view text, std::size_t* end, int base) {
    // The limit is one above INT32_MAX, so "-2147483648" fits as a magnitude.
    Parsed p = Scan(text, base, uint64_t(std::numeric_limits<int32_t>::max()) + 1);
    if (end) *end = p.end;
    if (p.negative) {
        if (p.overflow) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(-static_cast<int64_t>(p.magnitude));
    }
    // 2147483648 is within Scan's limit but too large when positive, so it saturates here.
    if (p.overflow || p.magnitude > uint64_t(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(p.magnitude);
}

int ScanHex32(std::u16string_view text, uint32_t* value) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        i += 2;
        // "0x" alone still reads the 0.
        if (i >= text.size() || DigitValue(text[i]) >= 16) {
            *value = 0;
            return 1;
        }
    }
    uint64_t v = 0;
    bool any = false;
    for (; i < text.size() && DigitValue(text[i]) < 16; ++i) {
        // There is no overflow check; only the low 32 bits are kept, so "1FFFFFFFF" gives
        // 0xFFFFFFFF.
        v = (v << 4) | static_cast<uint64_t>(DigitValue(text[i]));
        any = true;
    }
    // With no digit, no field was read and *value is left unchanged.
    if (!any) return 0;
    uint32_t low = static_cast<uint32_t>(v);
    *value = negative ? 0u - low : low;
    return 1;
}

}  // namespace platform
