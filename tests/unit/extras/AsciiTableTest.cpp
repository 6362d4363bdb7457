// Every cell of the ASCII chart against the standard names, written out here
// as a reader would look them up.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "extras/AsciiTable.h"
#include "platform/WideText.h"

using platform::Narrow;

namespace {

// Splits the text on whitespace, so each key such as "^\\" stays one word and the count of words
// is the count of names.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

TEST(AsciiTable, ControlCodesHaveTheirNamesKeysAndEscapes) {
    // Listed in code order, so the word at index i is the name expected for code i.
    const auto mnemonics = Words(
        "NUL SOH STX ETX EOT ENQ ACK BEL BS HT LF VT FF CR SO SI "
        "DLE DC1 DC2 DC3 DC4 NAK SYN ETB CAN EM SUB ESC FS GS RS US");
    const auto keys = Words(
        "^@ ^A ^B ^C ^D ^E ^F ^G ^H ^I ^J ^K ^L ^M ^N ^O "
        "^P ^Q ^R ^S ^T ^U ^V ^W ^X ^Y ^Z ^[ ^\\ ^] ^^ ^_");
    // Only these nine codes have an escape; the loop expects an empty escape for every other
    // control code.
    const std::map<int, std::string> escapes = {{0, "\\0"}, {7, "\\a"},  {8, "\\b"},  {9, "\\t"}, {10, "\\n"},
                                                 {11, "\\v"}, {12, "\\f"}, {13, "\\r"}, {27, "\\e"}};
    // Checked first so that indexing the word lists by code below cannot run past their end if a
    // word is lost.
    ASSERT_EQ(mnemonics.size(), 32u);
    ASSERT_EQ(keys.size(), 32u);
    const auto& table = AsciiTable();
    for (int code = 0; code < 32; ++code) {
        const AsciiEntry& e = table[static_cast<std::size_t>(code)];
        EXPECT_EQ(e.code, code);
        EXPECT_EQ(Narrow(e.mnemonic), mnemonics[static_cast<std::size_t>(code)]) << code;
        EXPECT_EQ(Narrow(e.ctrl), keys[static_cast<std::size_t>(code)]) << code;
        const auto escape = escapes.find(code);
        EXPECT_EQ(Narrow(e.escape), escape == escapes.end() ? "" : escape->second) << code;
        // Every control code must have some explanation and a single-character glyph, whatever
        // their text.
        EXPECT_FALSE(e.explanation.empty()) << code;
        EXPECT_EQ(e.glyph.size(), 1u) << code;
    }
    // Spot checks of the exact explanation text for a few codes.
    EXPECT_EQ(table[7].explanation, u"响铃");
    EXPECT_EQ(table[10].explanation, u"换行键");
    EXPECT_EQ(table[13].explanation, u"回车键");
    EXPECT_EQ(table[27].explanation, u"换码(溢出)");
}

TEST(AsciiTable, PrintableCodesShowTheirCharacterAndDelIsMarked) {
    const auto& table = AsciiTable();
    // Codes 32 to 126 are printable; 127 is checked on its own below, since it has a mnemonic but
    // no key.
    for (int code = 32; code < 127; ++code) {
        const AsciiEntry& e = table[static_cast<std::size_t>(code)];
        EXPECT_EQ(e.code, code);
        EXPECT_EQ(e.glyph, std::u16string(1, static_cast<char16_t>(code))) << code;
        // A printable entry carries nothing but its glyph.
        EXPECT_TRUE(e.ctrl.empty() && e.mnemonic.empty() && e.escape.empty() && e.explanation.empty()) << code;
    }
    EXPECT_EQ(table[127].mnemonic, u"DEL");
    EXPECT_TRUE(table[127].ctrl.empty());
}
