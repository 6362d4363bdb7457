// What the system's converters give in one ANSI code page, measured on
// Windows by tools/codepages and kept as text, one table per code page in
// codepages/. Each line of a table is a heading or a list of tokens:
//
//   lead 81-9F E0-FC   the lead bytes, as ranges ("lead" alone: none)
//   bytes              then the units of the 256 bytes each read alone
//                      (a lead byte alone gives the default character)
//   pairs 81           then the units of the lead byte 81 followed by each
//                      byte from 01 to FF (255 units)
//   encode             then tokens UUUU=BB or UUUU=BBBB: the bytes of the
//                      units that do not encode as their first decoding
//
// A unit token is "4E00" (one unit), "4E00+5" (five rising units from
// U+4E00) or "003F*7" (U+003F seven times). A unit encodes as the first
// byte or pair, in the order of the table, that decodes to it and is not a
// lead byte alone, else as '?' (3F), unless the encode section says
// otherwise. A zero byte after a lead byte is not its trail byte.
#pragma once

#include <cstddef>

namespace platform {

struct CodePageTable {
    unsigned codePage;
    const char* const* lines;
    std::size_t lineCount;
};

// The measured table of a code page, or null when there is none.
const CodePageTable* FindCodePageTable(unsigned codePage);

}  // namespace platform
