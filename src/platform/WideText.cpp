#include "platform/WideText.h"

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <vector>

namespace platform {

std::u16string Widen(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (i + extra >= utf8.size() && extra > 0) {
            out.push_back(u'\uFFFD');
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Narrow(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(n > 0 ? n + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return Widen(std::string_view(buffer.data(), n > 0 ? n : 0));
}

std::u16string FormatMessage1(std::u16string_view pattern, std::u16string_view arg) {
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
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
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u3000' || c == u'\u00A0';
}

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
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
            base = (i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X')) ? 16 : 8;
        } else {
            base = 10;
        }
    }
    if (base == 16 && i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        i + 2 < text.size() && DigitValue(text[i + 2]) < 16) {
        i += 2;
    }
    for (; i < text.size(); ++i) {
        int d = DigitValue(text[i]);
        if (d >= base) break;
        p.any = true;
        if (p.overflow) continue;
        if (p.magnitude > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) {
            p.overflow = true;
        } else {
            p.magnitude = p.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        }
    }
    p.end = p.any ? i : 0;
    return p;
}

}  // namespace

uint32_t wcstoul(std::u16string_view text, std::size_t* end, int base) {
    Parsed p = Scan(text, base, std::numeric_limits<uint32_t>::max());
    if (end) *end = p.end;
    if (p.overflow) return std::numeric_limits<uint32_t>::max();
    uint32_t v = static_cast<uint32_t>(p.magnitude);
    return p.negative ? static_cast<uint32_t>(0u - v) : v;
}

uint64_t _wcstoui64(std::u16string_view text, std::size_t* end, int base) {
    Parsed p = Scan(text, base, std::numeric_limits<uint64_t>::max());
    if (end) *end = p.end;
    if (p.overflow) return std::numeric_limits<uint64_t>::max();
    return p.negative ? 0 - p.magnitude : p.magnitude;
}

int32_t wcstol(std::u16string_view text, std::size_t* end, int base) {
    Parsed p = Scan(text, base, uint64_t(std::numeric_limits<int32_t>::max()) + 1);
    if (end) *end = p.end;
    if (p.negative) {
        if (p.overflow) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(-static_cast<int64_t>(p.magnitude));
    }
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
        v = (v << 4) | static_cast<uint64_t>(DigitValue(text[i]));
        any = true;
    }
    if (!any) return 0;
    uint32_t low = static_cast<uint32_t>(v);
    *value = negative ? 0u - low : low;
    return 1;
}

}  // namespace platform
