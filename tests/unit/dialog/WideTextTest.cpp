// The C library conversions with the platform's widths, and text helpers.
#include <gtest/gtest.h>

#include "platform/WideText.h"

using namespace platform;

// Each case gives the text, base, the expected results at 32 and 64 bits, and where reading stops.
// Reading consumes every digit even after the value saturates, so both widths stop at the same
// index. For example, "4294967296" gives 4294967295 at 32 bits, but exactly 4294967296 at 64 bits,
// and both stop at 10.
TEST(WideText, UnsignedConversionsSaturateAtTheirWidth) {
    struct Case {
        std::u16string text;
        int base;
        uint32_t u32;
        uint64_t u64;
        std::size_t end;
    };
    const Case cases[] = {
        {u"4294967295", 10, 4294967295u, 4294967295u, 10},
        {u"4294967296", 10, 4294967295u, 4294967296u, 10},
        {u"18446744073709551616", 10, 4294967295u, 18446744073709551615u, 20},
        {u"  0x1f!", 16, 0x1f, 0x1f, 6},
        {u"0x", 16, 0, 0, 1},  // the "0" is read, the "x" is not a digit
        {u"x12", 16, 0, 0, 0},
        {u"", 2, 0, 0, 0},
        {u"1012", 2, 5, 5, 3},
        {u"-1", 10, 4294967295u, 18446744073709551615u, 2},
        {u"0X123456789", 16, 4294967295u, 0x123456789u, 11},
    };
    for (const auto& c : cases) {
        // Both are preset to 99, which no case expects, so a conversion that never writes the end
        // index fails the check.
        std::size_t end32 = 99, end64 = 99;
        EXPECT_EQ(wcstoul(c.text, &end32, c.base), c.u32) << Narrow(c.text);
        EXPECT_EQ(_wcstoui64(c.text, &end64, c.base), c.u64) << Narrow(c.text);
        EXPECT_EQ(end32, c.end) << Narrow(c.text);
        EXPECT_EQ(end64, c.end) << Narrow(c.text);
    }
}

// The minimum is written as -2147483647 - 1 so the expression stays an int. "12ab" stops at the
// first non-digit and gives 12.
TEST(WideText, SignedConversionSaturatesBothWays) {
    EXPECT_EQ(wcstol(u"2147483647", nullptr, 10), 2147483647);
    EXPECT_EQ(wcstol(u"2147483648", nullptr, 10), 2147483647);
    EXPECT_EQ(wcstol(u"-2147483648", nullptr, 10), -2147483647 - 1);
    EXPECT_EQ(wcstol(u"-99999999999", nullptr, 10), -2147483647 - 1);
    EXPECT_EQ(wcstol(u"-5", nullptr, 10), -5);
    EXPECT_EQ(wcstol(u"12ab", nullptr, 10), 12);
}

// The return value is the number of fields read: 1 on success, 0 when no hex digit starts the
// text. Unlike wcstoul, overlong input keeps its low 32 bits instead of saturating. So nine digits
// "123456789" give 0x23456789.
TEST(WideText, HexReadKeepsTheLow32Bits) {
    uint32_t v = 7;
    EXPECT_EQ(ScanHex32(u"0x1f", &v), 1);
    EXPECT_EQ(v, 0x1fu);
    EXPECT_EQ(ScanHex32(u"123456789", &v), 1);
    EXPECT_EQ(v, 0x23456789u);
    EXPECT_EQ(ScanHex32(u"zz", &v), 0);
}

// "%08x" pads 0x2345 to "00002345", so the two numbers join into "0x1" followed by "00002345". A
// lone 0xFF byte is not UTF-8 and widens to U+FFFD.
TEST(WideText, FormatAndUtf8RoundTrip) {
    EXPECT_EQ(Format("0x%x%08x", 1u, 0x2345u), u"0x100002345");
    EXPECT_EQ(Format("%llu", 18446744073709551615ull), u"18446744073709551615");
    const std::u16string mixed = u"提示 \U0001F600 ok";
    EXPECT_EQ(Widen(Narrow(mixed)), mixed);
    EXPECT_EQ(Widen("\xff"), u"\uFFFD");
    EXPECT_EQ(FormatMessage1(u"不要多于 %1 个。", u"18"), u"不要多于 18 个。");
}

TEST(WideText, Utf8ReadingIsStrict) {
    // Forms a lenient decoder turns into characters: each must give only
    // replacement characters, never the character it imitates.
    const char* invalid[] = {
        "\xC0\xAF",          // overlong "/"
        "\xE0\x80\xAF",      // overlong "/" in three bytes
        "\xED\xA0\x80",      // an encoded surrogate
        "\xF5\x80\x80\x80",  // past U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\x80",
        "\xE4\xB8",          // cut short
    };
    for (const char* bytes : invalid) {
        const std::u16string text = Widen(bytes);
        // Bad bytes are replaced rather than dropped, so the result is never empty.
        EXPECT_FALSE(text.empty()) << bytes;
        EXPECT_EQ(text.find_first_not_of(u'\uFFFD'), std::u16string::npos) << Narrow(text);
    }
    EXPECT_EQ(Widen("\xF0\x9F\x98\x80" "A"), u"\U0001F600A");
    // A high surrogate with no partner narrows to EF BF BD, the UTF-8 form of U+FFFD, while the
    // "!" after it survives.
    EXPECT_EQ(Narrow(u"\xD83D!"), "\xEF\xBF\xBD!");
}
