// The text of one code unit's group in each code-unit box, separator
// included. A paste writes millions of groups, so these are built for speed:
// no allocation per unit, and the ANSI groups of a code page are converted
// once and kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace encoding {

// The separator that follows every group. A view of one named array, not of
// a literal: each file has its own copy of a literal, and a view of one
// could begin in one copy and end in another.
inline constexpr char16_t kSeparatorText[] = u",  ";
inline constexpr std::u16string_view kSeparator{kSeparatorText, 3};

// "%04X,  " of the unit.
void AppendUnicodeGroup(std::u16string& out, char16_t unit);

// The UTF-8 bytes of the unit alone ("%02X " each but the last, "%02X,  " the
// last); a surrogate half alone is no character and gives U+FFFD.
void AppendUtf8Group(std::u16string& out, char16_t unit);

// The length of a unit's UTF-8 group: one to three bytes, each two digits
// and a blank or the separator.
inline std::size_t Utf8GroupLength(char16_t unit) { return unit < 0x80 ? 5 : unit < 0x800 ? 8 : 11; }
constexpr std::size_t kUnicodeGroupLength = 7;

// Writes the groups of `units` at `at`, which has room for exactly their
// lengths, in the form of one box each; as wide characters or as bytes (the
// groups are ASCII).
void WriteUnicodeGroups(char16_t* at, std::u16string_view units);
void WriteUnicodeGroups(char* at, std::u16string_view units);
void WriteUtf8Groups(char16_t* at, std::u16string_view units);
void WriteUtf8Groups(char* at, std::u16string_view units);

// The groups of every unit in one ANSI code page: two bytes b1 b2 as
// "%02X%02X,  " of b2 then b1, any other count as "%02X,  " of b1.
class AnsiGroups {
public:
    // The shared table of a code page, built on first use.
    static const AnsiGroups& For(unsigned codePage);

    std::u16string_view Group(char16_t unit) const {
        const Entry& e = m_entries[unit];
        return {e.text.data(), e.length};
    }

private:
    explicit AnsiGroups(unsigned codePage);

    struct Entry {
        std::array<char16_t, 7> text;
        uint8_t length;
    };
    std::vector<Entry> m_entries;
};

void WriteAnsiGroups(char16_t* at, std::u16string_view units, const AnsiGroups& groups);
void WriteAnsiGroups(char* at, std::u16string_view units, const AnsiGroups& groups);

}  // namespace encoding
