/*
 * Writes the hexadecimal text of each UTF-16 unit as it appears in the Unicode, UTF-8 and ANSI
 * boxes. Output is either appended to a wide string or written into a buffer sized in advance, as
 * wide characters or as bytes. Small templated helpers put one byte's two digits and the
 * separator, and each group is built on top of them. The ANSI groups come from a per-code-page
 * table, filled once by converting every unit and then shared through For.
 */
#include "encoding/CodeUnitGroups.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

#include "platform/CodePage.h"

namespace encoding {

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// The two digits of every byte, for writing them as bytes two at a time.
struct HexPairs {
    // Indexed by byte value; only the two digits are stored, with no terminator.
    char pair[256][2];
    constexpr HexPairs() : pair() {
        constexpr char digits[] = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b) {
            pair[b][0] = digits[b >> 4];
            pair[b][1] = digits[b & 0xF];
        }
    }
};
// Built at compile time, so it needs no start-up work and raises no question of initialization
// order.
constexpr HexPairs kHexPairs;

// The groups are ASCII: written as wide characters or as bytes alike.
template <typename Char>
Char* PutByte(Char* at, uint8_t byte) {
    if constexpr (std::is_same_v<Char, char>) {
        // Copies both digits at once; 0x3F gives "3F".
        std::memcpy(at, kHexPairs.pair[byte], 2);
        return at + 2;
    } else {
        *at++ = static_cast<Char>(kHexDigits[byte >> 4]);
        *at++ = static_cast<Char>(kHexDigits[byte & 0xF]);
        return at;
    }
}

template <typename Char>
Char* PutSeparator(Char* at) {
    if constexpr (std::is_same_v<Char, char>) {
        // Three bytes with no terminating zero, the same text as kSeparator.
        std::memcpy(at, ",  ", 3);
        return at + 3;
    } else {
        for (char16_t c : kSeparator) *at++ = static_cast<Char>(c);
        return at;
    }
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xE000; }

template <typename Char>
Char* PutUnicodeGroup(Char* at, char16_t unit) {
    // High byte first: 0x00E9 gives "00E9,  ", exactly kUnicodeGroupLength characters.
    return PutSeparator(PutByte(PutByte(at, static_cast<uint8_t>(unit >> 8)), static_cast<uint8_t>(unit)));
}

template <typename Char>
Char* PutUtf8Group(Char* at, char16_t unit) {
    uint8_t bytes[3];
    int n;
    if (unit < 0x80) {
        bytes[0] = static_cast<uint8_t>(unit);
        n = 1;
    } else if (unit < 0x800) {
        // For U+00E9 this gives C3 then A9.
        bytes[0] = static_cast<uint8_t>(0xC0 | (unit >> 6));
        bytes[1] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
        n = 2;
    } else {
        // A surrogate half alone cannot be encoded, so U+FFFD is written instead, as EF BF BD.
        const char16_t c = IsSurrogate(unit) ? u'\uFFFD' : unit;
        bytes[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
        bytes[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        n = 3;
    }
    for (int i = 0; i < n; ++i) {
        at = PutByte(at, bytes[i]);
        // A blank goes between bytes and the separator after the last: "C3 A9,  " is eight
        // characters, matching Utf8GroupLength.
        if (i + 1 < n) *at++ = static_cast<Char>(' ');
    }
    return PutSeparator(at);
}

}  // namespace

void AppendUnicodeGroup(std::u16string& out, char16_t unit) {
    // The group is built in a stack buffer of exact size and appended in one step, with no
    // temporary string per unit.
    char16_t group[kUnicodeGroupLength];
    out.append(group, PutUnicodeGroup(group, unit));
}

void AppendUtf8Group(std::u16string& out, char16_t unit) {
    // Eleven is the length of the longest, three-byte group.
    char16_t group[11];
    out.append(group, PutUtf8Group(group, unit));
}

void WriteUnicodeGroups(char16_t* at, std::u16string_view units) {
    // No terminator is written; the caller's buffer must hold exactly the summed group lengths.
    for (const char16_t unit : units) at = PutUnicodeGroup(at, unit);
}

void WriteUnicodeGroups(char* at, std::u16string_view units) {
    for (const char16_t unit : units) at = PutUnicodeGroup(at, unit);
}

void WriteUtf8Groups(char16_t* at, std::u16string_view units) {
    for (const char16_t unit : units) at = PutUtf8Group(at, unit);
}

void WriteUtf8Groups(char* at, std::u16string_view units) {
    for (const char16_t unit : units) at = PutUtf8Group(at, unit);
}

void WriteAnsiGroups(char16_t* at, std::u16string_view units, const AnsiGroups& groups) {
    for (const char16_t unit : units) {
        const std::u16string_view group = groups.Group(unit);
        at = std::copy(group.begin(), group.end(), at);
    }
}

void WriteAnsiGroups(char* at, std::u16string_view units, const AnsiGroups& groups) {
    for (const char16_t unit : units) {
        // Narrowing each character loses nothing, because every group is ASCII.
        for (const char16_t c : groups.Group(unit)) *at++ = static_cast<char>(c);
    }
}

// Each of the 65536 units is converted alone, so one table costs 65536 conversions; For keeps
// tables so each page is built once.
AnsiGroups::AnsiGroups(unsigned codePage) : m_entries(0x10000) {
    for (unsigned u = 0; u < 0x10000; ++u) {
        const char16_t unit = static_cast<char16_t>(u);
        const std::string bytes = platform::WideCharToMultiByte(codePage, std::u16string_view(&unit, 1));
        Entry& e = m_entries[u];
        char16_t* at = e.text.data();
        // Two bytes are shown second byte first, four digits that fill the seven-character array
        // together with the separator.
        if (bytes.size() == 2) {
            at = PutByte(at, static_cast<uint8_t>(bytes[1]));
            at = PutByte(at, static_cast<uint8_t>(bytes[0]));
        } else {
            // No bytes at all (U+0000, or a code page the converters lack)
            // shows the zero that ends the converted string.
            at = PutByte(at, bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]));
        }
        at = PutSeparator(at);
        // A single byte gives a length of five.
        e.length = static_cast<uint8_t>(at - e.text.data());
    }
}

const AnsiGroups& AnsiGroups::For(unsigned codePage) {
    // The lock covers both lookup and construction, so concurrent first requests for a page build
    // it once. The map owns each table through unique_ptr, so returned references stay valid while
    // the map lives.
    static std::mutex mutex;
    static std::map<unsigned, std::unique_ptr<AnsiGroups>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = tables[codePage];
    if (!slot) slot.reset(new AnsiGroups(codePage));
    return *slot;
}

}  // namespace encoding
