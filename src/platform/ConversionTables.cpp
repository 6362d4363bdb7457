/*
 * Builds a code page's ConversionTables from its measured text and converts through them.
 * MeasuredReader walks the lines once: a heading closes the open section, checking that a bytes or
 * pairs section filled exactly its 256 or 255 slots, and opens the next; unit tokens fill the
 * decode tables in place. The encode heading derives each unit's bytes from the decode sections
 * read so far, and encode tokens after it overwrite those entries. Encoding and decoding
 * afterwards only index these arrays.
 */
#include "platform/ConversionTables.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr uint16_t kNone = 0xFFFF;  // no byte sequence decodes to the unit

// Accepts one to four upper-case hex digits; lower case, an empty text or a fifth digit fail.
// "4E00" gives 0x4E00.
bool ParseHex(std::string_view text, unsigned& value) {
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return true;
}

// Splits a line into its blank-separated tokens, one at a time.
class Tokens {
public:
    explicit Tokens(const char* line) : m_rest(line) {}
    // Only the space character separates tokens; runs of spaces yield no empty token, and false
    // means the line is used up.
    bool Next(std::string_view& token) {
        while (!m_rest.empty() && m_rest.front() == ' ') m_rest.remove_prefix(1);
        if (m_rest.empty()) return false;
        const size_t end = std::min(m_rest.find(' '), m_rest.size());
        token = m_rest.substr(0, end);
        m_rest.remove_prefix(end);
        return true;
    }

private:
    std::string_view m_rest;
};

// Reads the text section by section into the tables; the units of a bytes
// or pairs section go to `slots` from `at` on.
class MeasuredReader {
public:
    explicit MeasuredReader(ConversionTables& tables) : m_tables(tables) {}

    // Any malformed line fails the whole read; a line with no tokens is skipped.
    bool Read(const CodePageTable& table) {
        for (size_t i = 0; i < table.lineCount; ++i) {
            Tokens tokens(table.lines[i]);
            std::string_view word;
            if (!tokens.Next(word)) continue;
            const bool heading = word == "lead" || word == "bytes" || word == "pairs" || word == "encode";
            // A heading word first ends the open section and then starts its own; any other line
            // is data for the section that is open.
            if (heading ? !(EndSection() && Heading(word, tokens)) : !Data(table.lines[i])) return false;
        }
        // The last section is checked too, and requiring encode last ensures
        // FillEncodeFromDecoding ran and sized the encode table.
        return EndSection() && m_section == "encode";
    }

private:
    // The slot count is reset for every heading; lead only marks bytes in m_tables.lead and takes
    // no slots.
    bool Heading(std::string_view word, Tokens& tokens) {
        m_section = word;
        m_count = 0;
        std::string_view arg;
        if (word == "lead") {
            while (tokens.Next(arg)) {
                unsigned first = 0, last = 0;
                // Each range is five characters such as "81-9F", with inclusive bounds at
                // positions 0-1 and 3-4, so that one marks 0x81 through 0x9F.
                if (arg.size() != 5 || !ParseHex(arg.substr(0, 2), first) || !ParseHex(arg.substr(3), last)) return false;
                for (unsigned b = first; b <= last; ++b) m_tables.lead[b] = true;
            }
            return true;
        }
        if (word == "bytes") {
            m_slots = m_tables.single.data();
            m_capacity = 256;
        } else if (word == "pairs") {
            unsigned lead = 0;
            // A pairs section needs a lead byte already marked, so the lead heading must come
            // before it.
            if (!tokens.Next(arg) || !ParseHex(arg, lead) || lead > 0xFF || !m_tables.lead[lead]) return false;
            // Allocated on the first pairs section for every lead/trail index; slots no section
            // fills, trail 00 included, stay '?'.
            if (m_tables.pairs.empty()) m_tables.pairs.assign(0x10000, u'?');
            m_lead = lead;
            // Trail 00 is left out because a zero byte never acts as a trail, hence 255 slots from
            // trail 01.
            m_slots = &m_tables.pairs[lead << 8 | 1];
            m_capacity = 255;
        } else {
            FillEncodeFromDecoding();
        }
        // Extra words after a heading make the line malformed.
        return !tokens.Next(arg);
    }

    bool Data(const char* line) {
        Tokens tokens(line);
        std::string_view token;
        while (tokens.Next(token)) {
            if (m_section == "encode" ? !EncodeToken(token) : !UnitToken(token)) return false;
        }
        return true;
    }

    // "4E00", "4E00+5" or "003F*7".
    bool UnitToken(std::string_view token) {
        // Unit tokens outside a bytes or pairs section, such as under lead, are refused.
        if (m_section != "bytes" && m_section != "pairs") return false;
        const size_t mark = std::min(token.find_first_of("+*"), token.size());
        unsigned unit = 0;
        if (!ParseHex(token.substr(0, mark), unit)) return false;
        size_t count = 1;
        if (mark < token.size()) {
            // The count is decimal and must be at least 2; a missing or non-numeric count gives 0
            // and fails.
            count = std::strtoul(std::string(token.substr(mark + 1)).c_str(), nullptr, 10);
            if (count < 2) return false;
        }
        // A token may not spill past the section's slots: with 250 of 255 filled, "003F*6" fails.
        if (count > m_capacity - m_count) return false;
        // Example: "4E00+3" writes 4E00, 4E01, 4E02, while "003F*3" writes 003F three times.
        const bool rising = mark < token.size() && token[mark] == '+';
        for (size_t i = 0; i < count; ++i) {
            m_slots[m_count++] = static_cast<char16_t>(rising ? unit + i : unit);
        }
        return true;
    }

    // "00A2=A1E9" or "0100=41".
    bool EncodeToken(std::string_view token) {
        unsigned unit = 0, bytes = 0;
        // Four digits, '=', then two or four digits: seven or nine characters in all.
        if (token.size() < 7 || token[4] != '=' || !ParseHex(token.substr(0, 4), unit) ||
            (token.size() != 7 && token.size() != 9) || !ParseHex(token.substr(5), bytes)) {
            return false;
        }
        // Overrides what FillEncodeFromDecoding derived; a value above 0xFF is written out later
        // as a lead/trail pair.
        m_tables.encode[unit] = static_cast<uint16_t>(bytes);
        return true;
    }

    bool EndSection() {
        if (m_section == "bytes" || m_section == "pairs") {
            // A decode section must fill every slot exactly; it is then remembered in reading
            // order for the encode pass.
            if (m_count != m_capacity) return false;
            m_decoded.push_back(m_section == "bytes" ? -1 : static_cast<int>(m_lead));
        }
        return true;
    }

    // Each unit encodes as the first sequence that decodes to it.
    void FillEncodeFromDecoding() {
        // Sections are visited in the order read, so the first sequence that decodes to a unit
        // wins it.
        m_tables.encode.assign(0x10000, kNone);
        for (int lead : m_decoded) {
            if (lead < 0) {
                for (unsigned b = 0; b < 256; ++b) {
                    uint16_t& code = m_tables.encode[m_tables.single[b]];
                    // Lead bytes are skipped because alone they decode to the default character,
                    // not to their listed unit.
                    if (!m_tables.lead[b] && code == kNone) code = static_cast<uint16_t>(b);
                }
                continue;
            }
            for (unsigned trail = 1; trail < 256; ++trail) {
                const unsigned pair = static_cast<unsigned>(lead) << 8 | trail;
                uint16_t& code = m_tables.encode[m_tables.pairs[pair]];
                if (code == kNone) code = static_cast<uint16_t>(pair);
            }
        }
        for (uint16_t& code : m_tables.encode) {
            if (code == kNone) code = '?';
        }
    }

    ConversionTables& m_tables;
    std::string_view m_section;
    char16_t* m_slots = nullptr;
    size_t m_capacity = 0;
    size_t m_count = 0;
    unsigned m_lead = 0;
    std::vector<int> m_decoded;  // the sections read, in order: -1 for bytes, else the lead byte
};

}  // namespace

std::unique_ptr<ConversionTables> TablesFromMeasured(const CodePageTable& table) {
    auto tables = std::make_unique<ConversionTables>();
    MeasuredReader reader(*tables);
    // A malformed text gives null, never partly filled tables.
    return reader.Read(table) ? std::move(tables) : nullptr;
}

std::string EncodeWithTables(const ConversionTables& tables, std::u16string_view text) {
    // Each unit yields at most two bytes, so twice the unit count suffices; the string is cut to
    // what was written.
    std::string out(2 * text.size(), '\0');
    char* dst = out.data();
    for (char16_t unit : text) {
        const uint16_t code = tables.encode[unit];
        // A code above 0xFF is a pair, lead first: 0x81A0 writes bytes 81 then A0; a code up to
        // 0xFF writes one byte.
        if (code > 0xFF) *dst++ = static_cast<char>(code >> 8);
        *dst++ = static_cast<char>(code);
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

std::u16string DecodeWithTables(const ConversionTables& tables, std::string_view bytes) {
    // Each unit consumes at least one byte, so the output never outgrows the byte count before it
    // is trimmed.
    std::u16string out(bytes.size(), u'\0');
    char16_t* dst = out.data();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // A zero byte ends a pair early: the lead byte then stands alone.
        if (tables.lead[*p] && end - p > 1 && p[1] != 0) {
            *dst++ = tables.pairs[p[0] << 8 | p[1]];
            p += 2;
        } else {
            *dst++ = tables.single[*p++];
        }
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

}  // namespace platform
