/*
 * Tests the platform code-page layer. It covers choosing an ANSI code page from a locale name or
 * from LC_ALL, LC_CTYPE and LANG, the system and per-thread settings, and both converters with
 * their replacement rules. ScopedEnv and CodePageGuard put the environment and the code pages back
 * when each test ends. The last test decodes every byte and pair of each ANSI code page and checks
 * that the characters obtained encode back to themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "CodePageGuard.h"
#include "platform/CodePage.h"

namespace {

using platform::MultiByteToWideChar;
using platform::WideCharToMultiByte;

TEST(CodePageFromLocale, PairsLocalesWithTheirAnsiCodePages) {
    // The encoding suffix is ignored. A @latin modifier or Latn script moves Serbian from 1251 to
    // 1250, and case does not matter ("JA_jp"). C, POSIX and an empty name give 1252.
    const struct {
        const char* locale;
        unsigned codePage;
    } cases[] = {
        {"zh_CN.UTF-8", 936},  {"zh_SG", 936},          {"zh", 936},           {"zh_TW.UTF-8", 950},
        {"zh_HK.Big5", 950},   {"zh-Hant-MO", 950},     {"ja_JP.eucJP", 932},  {"ko_KR.UTF-8", 949},
        {"ru_RU.KOI8-R", 1251}, {"uk_UA", 1251},        {"bg_BG", 1251},       {"be_BY", 1251},
        {"sr_RS", 1251},       {"sr_RS@latin", 1250},   {"sr-Latn-RS", 1250},  {"pl_PL", 1250},
        {"cs_CZ", 1250},       {"hu_HU", 1250},         {"ro_RO", 1250},       {"hr_HR", 1250},
        {"sk_SK", 1250},       {"sl_SI", 1250},         {"el_GR", 1253},       {"tr_TR", 1254},
        {"he_IL", 1255},       {"ar_EG", 1256},         {"fa_IR", 1256},       {"et_EE", 1257},
        {"lv_LV", 1257},       {"lt_LT", 1257},         {"vi_VN", 1258},       {"th_TH", 874},
        {"en_US.UTF-8", 1252}, {"de_DE@euro", 1252},    {"pt-BR", 1252},       {"C", 1252},
        {"C.UTF-8", 1252},     {"POSIX", 1252},         {"", 1252},            {"JA_jp", 932},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::CodePageFromLocale(c.locale), c.codePage) << c.locale;
    }
}

// Null unsets. (On Windows an empty value unsets too.)
void SetEnv(const char* name, const char* value) {
#if defined(_WIN32)
    ::_putenv_s(name, value ? value : "");
#else
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
#endif
}

class ScopedEnv {
public:
    // The old value is copied at once, since a later setenv may invalidate the pointer that getenv
    // returned. The name is kept only as a pointer, so it must outlive the object, as string
    // literals do.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        SetEnv(name, value);
    }
    ~ScopedEnv() { SetEnv(m_name, m_old ? m_old->c_str() : nullptr); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(CodePageFromEnvironment, TakesTheFirstSetOfLcAllLcCtypeLang) {
    ScopedEnv all("LC_ALL", nullptr), ctype("LC_CTYPE", nullptr), lang("LANG", nullptr);
    // Trace: with nothing set the result is 1252, and LANG alone gives 932. LC_CTYPE outranks LANG
    // and gives 1251, and LC_ALL outranks both and gives 936. An empty LC_ALL is skipped, so the
    // result returns to LC_CTYPE's 1251.
    EXPECT_EQ(platform::CodePageFromEnvironment(), 1252u);
    SetEnv("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(platform::CodePageFromEnvironment(), 932u);
    SetEnv("LC_CTYPE", "ru_RU.UTF-8");
    EXPECT_EQ(platform::CodePageFromEnvironment(), 1251u);
    SetEnv("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(platform::CodePageFromEnvironment(), 936u);
    SetEnv("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(platform::CodePageFromEnvironment(), 1251u);
}

class CodePages : public ::testing::Test {
protected:
    CodePageGuard m_codePages;
};

TEST_F(CodePages, ThreadCodePageIsPerThreadAndFollowsTheSystemUntilSet) {
    platform::SetAnsiCodePage(936);
    EXPECT_EQ(platform::GetACP(), 936u);
    EXPECT_EQ(platform::GetThreadACP(), 936u);
    platform::SetThreadCodePage(1252);
    EXPECT_EQ(platform::GetACP(), 936u);
    EXPECT_EQ(platform::GetThreadACP(), 1252u);
    unsigned other = 0;
    // The new thread has set no code page of its own, so it reads the system's 936, not this
    // thread's 1252.
    std::thread([&] { other = platform::GetThreadACP(); }).join();
    EXPECT_EQ(other, 936u);
}

TEST_F(CodePages, AcpAndThreadAcpConvertThroughTheirSettings) {
    platform::SetAnsiCodePage(936);
    platform::SetThreadCodePage(1252);
    EXPECT_EQ(WideCharToMultiByte(platform::CP_ACP, u"\u4E2D"), "\xD6\xD0");
    // With the thread set to 1252, which lacks U+4E2D, the character encodes as "?". The two bytes
    // then decode as two separate units.
    EXPECT_EQ(WideCharToMultiByte(platform::CP_THREAD_ACP, u"\u4E2D"), "?");
    EXPECT_EQ(MultiByteToWideChar(platform::CP_ACP, "\xD6\xD0"), u"\u4E2D");
    EXPECT_EQ(MultiByteToWideChar(platform::CP_THREAD_ACP, "\xD6\xD0"), u"\u00D6\u00D0");
}

struct EncodeCase {
    unsigned codePage;
    std::u16string text;
    std::string bytes;
};

TEST(WideCharToMultiByte, EncodesAndReplacesWhatTheCodePageLacks) {
    const EncodeCase cases[] = {
        {936, u"A\u4E2D", "A\xD6\xD0"},
        {936, u"\u20AC", "\x80"},
        {936, u"\U0001F600", "??"},  // one default character per UTF-16 unit
        {936, u"\xD800" u"A", "?A"},  // a lone surrogate
        {1252, u"\u00E9\u20AC\u0081\u008D", "\xE9\x80\x81\x8D"},
        {1252, u"\u4E2D\u0100", "?A"},  // no similar character for U+4E2D; U+0100 is like 'A'
        {932, u"\u00A5\u001A\u001C\u007F\u0080\uF8F0", "\x5C\x1A\x1C\x7F\x80\xA0"},
        {936, u"\u00A2", "\xA1\xE9"},
        {932, u"\u65E5\u672C\uFF71", "\x93\xFA\x96\x7B\xB1"},
        {949, u"\uD55C", "\xC7\xD1"},
        {950, u"\u4E2D", "\xA4\xA4"},
        {1251, u"\u0416", "\xC6"},
        {1253, u"\u03A9", "\xD9"},
        {874, u"\u0E01", "\xA1"},
        {65001, u"A\u4E2D\U0001F600", "A\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {65001, u"\xDE00" u"A\xD83D", "\xEF\xBF\xBD" "A\xEF\xBF\xBD"},
        {936, std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {12345, u"abc", ""},  // no such code page
    };
    for (const EncodeCase& c : cases) {
        EXPECT_EQ(WideCharToMultiByte(c.codePage, c.text), c.bytes) << c.codePage;
    }
}

TEST(MultiByteToWideChar, DecodesAndReplacesWhatTheCodePageDoesNotDefine) {
    // In 936, a lead byte at the end, or before a zero byte, decodes alone to "?" and the zero is
    // kept. A lead byte before any other byte takes that byte with it. A truncated UTF-8 sequence
    // gives a single U+FFFD.
    const EncodeCase cases[] = {
        {936, u"A\u4E2D", "A\xD6\xD0"},
        {936, u"A?", "A\xD6"},            // a lead byte at the end stands alone
        {936, u"?", "\x81\x20"},          // a lead byte takes any next byte with it
        {936, std::u16string(u"?\0A", 3), std::string("\xD6\0A", 3)},  // but not a zero byte
        {936, u"\u20AC\uF8F5", "\x80\xFF"},
        {932, u"\u65E5\uFF71", "\x93\xFA\xB1"},
        {932, u"\u30FB", "\x81"},         // the Japanese default character
        {932, u"\u001A\u001C\u007F\u0080\uF8F3", "\x1A\x1C\x7F\x80\xFF"},
        {1253, u"\uF8F9", "\xAA"},
        {1252, u"\u20AC\u0081\u008D\u008F\u0090\u009D", "\x80\x81\x8D\x8F\x90\x9D"},
        {949, u"\uD55C", "\xC7\xD1"},
        {950, u"\u4E2D", "\xA4\xA4"},
        {65001, u"A\u4E2D\U0001F600", "A\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {65001, u"\uFFFD" u"A", "\x80" "A"},
        {65001, u"\uFFFD", "\xE4\xB8"},
        {12345, u"", "abc"},
    };
    for (const EncodeCase& c : cases) {
        EXPECT_EQ(MultiByteToWideChar(c.codePage, c.bytes), c.text) << c.codePage << " " << c.bytes;
    }
}

TEST(MultiByteToWideChar, InvalidUtf8NeverDecodesToACharacter) {
    // A five-byte form, an overlong form and an encoded surrogate.
    const std::u16string text =
        MultiByteToWideChar(platform::CP_UTF8, "\xF8\x80\x80\x80\x80" "A\xC0\xAF\xED\xA0\x80" "B");
    const size_t a = text.find(u'A');
    const size_t b = text.find(u'B');
    ASSERT_NE(a, std::u16string::npos);
    ASSERT_NE(b, std::u16string::npos);
    // Only the places of the U+FFFD units are fixed, not their number: at least one comes before
    // A, at least one between A and B, and none after B.
    EXPECT_GT(a, 0u);
    EXPECT_GT(b, a + 1);
    EXPECT_EQ(b, text.size() - 1);
    EXPECT_EQ(text.find_first_not_of(u"\uFFFDAB"), std::u16string::npos);
}

// Every character that bytes of a code page decode to encodes back to bytes
// that decode to it. (Not the other way: a similar character stands in for
// one the code page lacks.)
TEST(CodePageTables, DecodedCharactersRoundTrip) {
    for (unsigned codePage : {874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u,
                              1258u}) {
        std::u16string decoded;
        // Starting at 1 leaves out the zero byte. A second byte of 0 stands for the first byte
        // alone, since a zero byte never joins a lead.
        for (unsigned first = 1; first < 256; ++first) {
            for (unsigned second = 0; second < 256; ++second) {
                const std::string bytes = second == 0 ? std::string(1, char(first)) : std::string{char(first), char(second)};
                const std::u16string units = MultiByteToWideChar(codePage, bytes);
                // Only results of one unit are collected, leaving out "?" and U+30FB, the default
                // characters that many inputs decode to.
                if (units.size() == 1 && units != u"?" && units != u"\u30FB") decoded += units;
            }
        }
        // Requiring more than 120 characters catches a table that decodes to almost nothing.
        EXPECT_GT(decoded.size(), 120u) << codePage;
        // The whole collection is encoded and decoded as one string, so each character's bytes
        // must also parse back correctly among their neighbours.
        const std::u16string back = MultiByteToWideChar(codePage, WideCharToMultiByte(codePage, decoded));
        const auto diff = std::mismatch(back.begin(), back.end(), decoded.begin(), decoded.end());
        EXPECT_TRUE(diff.first == back.end() && diff.second == decoded.end())
            << "code page " << codePage << ": U+" << std::hex << unsigned(diff.second == decoded.end() ? 0 : *diff.second)
            << " came back as U+" << unsigned(diff.first == back.end() ? 0 : *diff.first);
    }
}

}  // namespace
