// The fast group texts of the code-unit boxes against the converters they
// stand for, unit by unit, and the reading of one group.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dialog/CBitwrightDlg.h"
#include "encoding/CodeUnitGroups.h"
#include "platform/CodePage.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

// Two uppercase hex digits for one byte.
std::u16string Hex(uint8_t byte) { return Format("%02X", byte); }

// The group of one unit as the converter gives its bytes, written the slow way.
std::u16string AnsiGroupOf(unsigned codePage, char16_t unit) {
    // The slow reference converts one unit through the platform converter, and the fast tables
    // must match it.
    const std::string bytes = WideCharToMultiByte(codePage, std::u16string_view(&unit, 1));
    const auto b = [&](std::size_t i) { return static_cast<uint8_t>(i < bytes.size() ? bytes[i] : 0); };
    // A two-byte result is written with its second byte first. For example, bytes 0x12 0x34 give
    // "3412,  ". An empty result still gives "00,  ", because b returns 0 past the end.
    return (bytes.size() == 2 ? Hex(b(1)) + Hex(b(0)) : Hex(b(0))) + u",  ";
}

std::u16string Utf8GroupOf(char16_t unit) {
    // The zero unit is given one zero byte directly, so its group is "00,  ".
    const std::string bytes = unit == 0 ? std::string(1, '\0') : WideCharToMultiByte(CP_UTF8, std::u16string_view(&unit, 1));
    std::u16string group;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        group += Hex(static_cast<uint8_t>(bytes[i])) + (i + 1 < bytes.size() ? u" " : u",  ");
    return group;
}

}  // namespace

TEST(CodeUnitGroups, EveryUnitMatchesTheConverters) {
    for (unsigned codePage : {936u, 1252u, 932u, 949u, 950u, 1251u, 874u, 65001u}) {
        const auto& ansi = encoding::AnsiGroups::For(codePage);
        int mismatches = 0;
        // Every one of the 65536 units is checked for each code page, including 65001, but the
        // checks stop after five mismatches per code page so that one bad table cannot flood the
        // output.
        for (unsigned u = 0; u < 0x10000 && mismatches < 5; ++u) {
            const auto unit = static_cast<char16_t>(u);
            if (ansi.Group(unit) != AnsiGroupOf(codePage, unit)) {
                ++mismatches;
                ADD_FAILURE() << "code page " << codePage << " unit " << u << ": " << Narrow(std::u16string(ansi.Group(unit)));
            }
        }
    }
    for (unsigned u = 0; u < 0x10000; ++u) {
        const auto unit = static_cast<char16_t>(u);
        std::u16string unicode, utf8;
        encoding::AppendUnicodeGroup(unicode, unit);
        encoding::AppendUtf8Group(utf8, unit);
        // A Unicode group is always four uppercase hex digits followed by ",  ".
        ASSERT_EQ(unicode, Format("%04X,  ", u)) << u;
        ASSERT_EQ(utf8, Utf8GroupOf(unit)) << u;
    }
}

// ReadHexGroup behaves like strtoull in base 16: it skips leading whitespace, takes an optional
// sign and an optional 0x, and stops at the first character that is not hex. A minus sign wraps
// modulo 2^64, so "-1" gives all ones.
TEST(CodeUnitGroups, ReadHexGroupTakesWhatTheCLibraryTakes) {
    struct Case {
        std::u16string chars;
        uint64_t value;
    };
    const Case cases[] = {
        {u"4E2D", 0x4E2D},
        {u"4e2d", 0x4E2D},
        {u"0X41", 0x41},
        {u"0x41", 0x41},
        {u"4E2G", 0x4E2},
        {u"G123", 0},
        {u"", 0},
        {u" \t\r\n41", 0x41},
        {u"+7F", 0x7F},
        {u"-1", ~uint64_t{0}},
        {u"-0x2", ~uint64_t{0} - 1},
        {u"0x", 0},
        {u"ADB8E4", 0xADB8E4},
        {u"808080808080", 0x808080808080},
        {u"\r\n4", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(CBitwrightDlg::ReadHexGroup(c.chars), c.value) << Narrow(c.chars);
}

TEST(CodeUnitGroups, StripSeparatorsKeepsLineBreaksAndTabs) {
    std::u16string text = u"41,  D0D6,\r\n 4\t2 ,";
    // Commas and blanks are removed, while CR, LF and tab stay.
    CBitwrightDlg::StripSeparators(text);
    EXPECT_EQ(text, u"41D0D6\r\n4\t2");
}
