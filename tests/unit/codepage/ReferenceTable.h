// A measured code-page table read the plain way, independent of the
// program's converters: what the system's converters give for one unit,
// and for any byte string.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePageTable.h"

class ReferenceTable {
public:
    // False with a reason in `why` when the text does not follow its form.
    bool Read(const platform::CodePageTable& table, std::string& why);

    // The bytes of one UTF-16 unit.
    const std::string& Encode(char16_t unit) const { return m_encode[unit]; }
    // The units of a byte string: a lead byte takes the next byte with it
    // unless that is a zero byte or there is none.
    std::u16string Decode(std::string_view bytes) const;
    bool IsLead(unsigned char byte) const { return m_lead[byte]; }

private:
    std::array<bool, 256> m_lead{};
    std::array<char16_t, 256> m_single{};
    std::vector<char16_t> m_pairs = std::vector<char16_t>(0x10000);
    std::vector<std::string> m_encode = std::vector<std::string>(0x10000);
};
