/*
 * Loads a measured code-page table from its text lines and decodes byte strings with it, for
 * comparison with the platform converters. Read walks through headed sections: lead ranges, bytes
 * (256 units), one pairs section of 255 units per lead byte, and last of all encode. The encode
 * defaults come from the first byte form seen to decode to each unit.
 */
#include "ReferenceTable.h"

#include <cstdlib>
#include <sstream>

namespace {

// Succeeds only when the text is nonempty and is hex all the way to its end, so "4E00" passes but
// "4E00x" fails.
bool ReadHex(const std::string& text, unsigned& value) {
    char* end = nullptr;
    value = static_cast<unsigned>(std::strtoul(text.c_str(), &end, 16));
    return !text.empty() && *end == '\0';
}

// "4E00", "4E00+5" or "003F*7" appended to `units`.
bool ReadUnits(const std::string& token, std::u16string& units) {
    const size_t mark = token.find_first_of("+*");
    unsigned unit = 0;
    if (!ReadHex(token.substr(0, mark), unit) || unit > 0xFFFF) return false;
    // "4E00+5" appends 4E00 through 4E04, and "003F*7" appends 003F seven times. A count below 1,
    // including one that does not parse, fails.
    const int count = mark == std::string::npos ? 1 : std::atoi(token.c_str() + mark + 1);
    if (count < 1) return false;
    for (int i = 0; i < count; ++i) {
        units += static_cast<char16_t>(mark != std::string::npos && token[mark] == '+' ? unit + i : unit);
    }
    return true;
}

}  // namespace

bool ReferenceTable::Read(const platform::CodePageTable& table, std::string& why) {
    std::string section;
    std::u16string units;  // of the current bytes or pairs section
    int leadOfSection = -1;
    std::vector<std::string> firstBytes(0x10000);
    auto endSection = [&]() {
        if (section == "bytes") {
            if (units.size() != 256) return false;
            for (unsigned b = 0; b < 256; ++b) {
                m_single[b] = units[b];
                // firstBytes keeps the first form seen for each unit: single non-lead bytes first,
                // then pairs in section order. The lead ranges must therefore come before the
                // bytes section.
                if (!m_lead[b] && firstBytes[units[b]].empty()) firstBytes[units[b]] = std::string(1, char(b));
            }
        } else if (section == "pairs") {
            // A pairs section gives one unit for each trail byte from 1 to 255; a zero byte never
            // trails.
            if (units.size() != 255) return false;
            for (unsigned t = 1; t < 256; ++t) {
                const char16_t u = units[t - 1];
                m_pairs[leadOfSection << 8 | t] = u;
                if (firstBytes[u].empty()) firstBytes[u] = std::string{char(leadOfSection), char(t)};
            }
        }
        units.clear();
        return true;
    };
    for (size_t i = 0; i < table.lineCount; ++i) {
        std::istringstream line(table.lines[i]);
        std::string word;
        line >> word;
        if (word == "lead" || word == "bytes" || word == "pairs" || word == "encode") {
            if (!endSection()) {
                why = "wrong number of units before line " + std::to_string(i + 1);
                return false;
            }
            section = word;
            if (word == "encode") {
                // Each unit starts from its first decoding form, or "?" if it has none, and the
                // explicit entries that follow override this.
                for (unsigned u = 0; u < 0x10000; ++u) m_encode[u] = firstBytes[u].empty() ? "?" : firstBytes[u];
            }
            std::string rest;
            while (line >> rest) {
                unsigned first = 0, last = 0;
                if (word == "lead" && ReadHex(rest.substr(0, 2), first) && ReadHex(rest.substr(3), last)) {
                    for (unsigned b = first; b <= last && b < 256; ++b) m_lead[b] = true;
                } else if (word == "pairs" && ReadHex(rest, first) && first < 256 && m_lead[first]) {
                    leadOfSection = static_cast<int>(first);
                } else {
                    why = "bad heading on line " + std::to_string(i + 1);
                    return false;
                }
            }
            continue;
        }
        for (line.seekg(0); line >> word;) {
            const size_t equals = word.find('=');
            unsigned unit = 0, bytes = 0;
            if (section == "encode" && equals == 4 && ReadHex(word.substr(0, 4), unit) &&
                ReadHex(word.substr(5), bytes) && (word.size() == 7 || word.size() == 9)) {
                // An entry of 7 characters maps a unit to one byte; one of 9 characters maps it to
                // two bytes, high byte first.
                m_encode[unit] = word.size() == 7 ? std::string(1, char(bytes))
                                                  : std::string{char(bytes >> 8), char(bytes & 0xFF)};
            } else if (section == "encode" || section == "lead" || !ReadUnits(word, units)) {
                why = "bad token \"" + word + "\" on line " + std::to_string(i + 1);
                return false;
            }
        }
    }
    if (section != "encode") {
        why = "no encode section";
        return false;
    }
    return true;
}

std::u16string ReferenceTable::Decode(std::string_view bytes) const {
    std::u16string units;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // A lead byte followed by a nonzero byte reads as a pair. At the end of the string, or
        // before a zero, it reads alone from the single-byte table.
        if (m_lead[b] && i + 1 < bytes.size() && bytes[i + 1] != 0) {
            units += m_pairs[b << 8 | static_cast<unsigned char>(bytes[++i])];
        } else {
            units += m_single[b];
        }
    }
    return units;
}
