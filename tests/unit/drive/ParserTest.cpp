/*
 * Tests the scenario parser, which turns script text into Steps. Each line gives a word and its
 * arguments: control numbers or bitN names, quoted UTF-8 strings with escapes, key names and
 * options. Blank lines and # lines are skipped, and each malformed line gives an error that
 * carries its line number and a reason. ParseOne covers single-line cases. The MalformedLine suite
 * places each bad line among good ones to show that the error is found at the right line and that
 * parsing goes on, and the last test checks that Quote writes what ParseScenario reads back.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuotedText.h"
#include "ScenarioParser.h"

namespace drive {
namespace {

// Parses a single line, expects no errors and exactly one step, and returns a default Step when
// there is none, so a failed check still lets the caller go on without reading an empty vector.
Step ParseOne(const std::string& line) {
    const ParsedScenario parsed = ParseScenario(line);
    EXPECT_TRUE(parsed.errors.empty()) << line << ": " << (parsed.errors.empty() ? "" : parsed.errors[0].why);
    EXPECT_EQ(parsed.steps.size(), 1u) << line;
    return parsed.steps.empty() ? Step{} : parsed.steps.front();
}

TEST(ScenarioParser, StringEscapes) {
    const Step s = ParseOne(R"(type "a\"b\\c\r\n\t\u00e9\uD83D\uDE00\u4E2D")");
    EXPECT_EQ(s.word, Word::Type);
    EXPECT_EQ(s.text, u"a\"b\\c\r\n\t\u00e9\U0001F600\u4E2D");
}

TEST(ScenarioParser, Utf8SourceBecomesUtf16) {
    // A character outside the BMP is written as one character and arrives
    // as a surrogate pair.
    EXPECT_EQ(ParseOne("paste \"提示😀\"").text, u"提示\U0001F600");
    // A lone surrogate is one code unit, as the escape promises.
    EXPECT_EQ(ParseOne(R"(paste "\ud800x")").text, std::u16string({char16_t(0xD800), u'x'}));
}

// bitN names and plain numbers both give a control ID, and controlName keeps the written name.
// bit0 gives 1031, bit63 gives 1037 and bit32 gives 1069, so the three pinned values show that the
// mapping is not one offset from N.
TEST(ScenarioParser, ControlsByNumberOrBit) {
    Step s = ParseOne("click bit0");
    EXPECT_EQ(s.control, 1031);
    EXPECT_EQ(s.controlName, "bit0");
    EXPECT_EQ(ParseOne("click bit63").control, 1037);
    EXPECT_EQ(ParseOne("click bit32").control, 1069);
    EXPECT_EQ(ParseOne("click 1032").control, 1032);
}

// The cells pattern is padded on the left with '.' to 64 cells, and blanks and tabs between cells
// are dropped. For example, "10 0000" holds 6 cells, so 58 dots come first, and "1\t.0" holds 3
// cells after 61 dots.
TEST(ScenarioParser, ExpectCellsShortForms) {
    const std::u16string blank(64, u'.');
    EXPECT_EQ(ParseOne(R"(expect-cells "")").text, blank);
    EXPECT_EQ(ParseOne(R"(expect-cells "10 0000")").text, std::u16string(58, u'.') + u"100000");
    EXPECT_EQ(ParseOne("expect-cells \"1\t.0\"").text, std::u16string(61, u'.') + u"1.0");
    std::string grouped;
    // Sixteen blank-separated groups of "1010" make exactly 64 cells, so nothing is padded.
    for (int g = 0; g < 16; ++g) grouped += g ? " 1010" : "1010";
    std::u16string full;
    for (int g = 0; g < 16; ++g) full += u"1010";
    EXPECT_EQ(ParseOne("expect-cells \"" + grouped + "\"").text, full);
}

TEST(ScenarioParser, WordsAndArguments) {
    // B may be -1, while the malformed cases reject an A of -1 and a B of -2.
    Step s = ParseOne("select 1032 2 -1");
    EXPECT_EQ(s.word, Word::Select);
    EXPECT_EQ(s.a, 2);
    EXPECT_EQ(s.b, -1);
    s = ParseOne("key CtrlA");
    EXPECT_EQ(s.vk, unsigned('A'));
    EXPECT_TRUE(s.ctrl);
    // drop takes one or more quoted paths and then a control number or the option title, and it
    // keeps "$TMP" as written.
    s = ParseOne(R"(drop "$TMP/a" "$TMP/b" 1186)");
    EXPECT_EQ(s.paths, (std::vector<std::u16string>{u"$TMP/a", u"$TMP/b"}));
    EXPECT_EQ(s.control, 1186);
    s = ParseOne(R"(drop "x" title)");
    EXPECT_EQ(s.option, "title");
    s = ParseOne(R"(file "$TMP/f" "\u00ff\u0000A")");
    EXPECT_EQ(s.text, std::u16string({char16_t(0xFF), char16_t(0), u'A'}));
    EXPECT_EQ(ParseOne("filedialog cancel").option, "cancel");
    EXPECT_EQ(ParseOne(R"(filedialog "p")").paths.front(), u"p");
    // Confirmed without a file: an answer of its own, not a malformed line.
    EXPECT_EQ(ParseOne(R"(filedialog "")").paths, std::vector<std::u16string>{u""});
    EXPECT_EQ(ParseOne("expect-check 1164 1").a, 1);
    EXPECT_EQ(ParseOne("codepage 936").a, 936);
}

TEST(ScenarioParser, BlankCommentAndLineEndings) {
    const ParsedScenario p =
        ParseScenario("\xEF\xBB\xBF# comment\r\n\r\n   # indented comment\n\tclick 1032\r\nrestart");
    ASSERT_TRUE(p.errors.empty());
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[0].line, 4);
    EXPECT_EQ(p.steps[1].line, 5);
    EXPECT_EQ(p.steps[1].word, Word::Restart);
}

// A bad line and a fragment that the reported reason must contain, so the wording can grow without
// breaking the test.
struct BadLine {
    const char* line;
    const char* why;  // part of the reason given
};

class MalformedLine : public testing::TestWithParam<BadLine> {};

TEST_P(MalformedLine, IsReportedWithItsLine) {
    const BadLine& bad = GetParam();
    const ParsedScenario p = ParseScenario(std::string("click 1032\n\n") + bad.line + "\nrestart\n");
    ASSERT_EQ(p.errors.size(), 1u) << bad.line;
    EXPECT_EQ(p.errors[0].line, 3);
    EXPECT_NE(p.errors[0].why.find(bad.why), std::string::npos) << p.errors[0].why;
}

// The cases show that words are case-sensitive, that # after arguments is an extra argument rather
// than a comment, that bit names run from 0 to 63, that control numbers must exist, that strings
// need blanks on both sides, and that codepage rejects leading zeros. The last four cases carry
// bytes that are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLine,
    testing::Values(BadLine{"frob 1032", "unknown word \"frob\""}, BadLine{"Click 1032", "unknown word"},
                    BadLine{"click", "missing ID"}, BadLine{"click 1032 1033", "too many arguments"},
                    BadLine{"click 1032 # note", "too many arguments"}, BadLine{"click bit64", "not a bit cell"},
                    BadLine{"click bit", "not a bit cell"}, BadLine{"click 9999", "no control 9999"},
                    BadLine{"click -1", "control number"}, BadLine{"click \"1032\"", "plain word"},
                    BadLine{"type abc", "string in double quotes"}, BadLine{"type \"abc", "no closing quote"},
                    BadLine{"type \"abc\\\"", "no closing quote"}, BadLine{R"(type "a\x")", "unknown escape \\x"},
                    BadLine{R"(type "\u12")", "four hex digits"}, BadLine{R"(type "\u12G4")", "four hex digits"},
                    BadLine{R"(type "\U1234")", "unknown escape"}, BadLine{"expect 1032\"x\"", "blank before"},
                    BadLine{"expect 1032 \"x\"y", "blank after"}, BadLine{"\"x\"", "must start with a word"},
                    BadLine{R"(file "p" "\u0100")", "above 255"}, BadLine{"file \"p\" \"中\"", "above 255"},
                    BadLine{"file \"p\"", "missing CONTENT"}, BadLine{"rmfile \"\"", "must not be empty"},
                    BadLine{R"(expect-cells "0120")", "only 1, 0, ."},
                    BadLine{"expect-cells \"" "0000000000000000000000000000000000000000000000000000000000000000" "1\"",
                            "more than 64"},
                    BadLine{"key F5", "unknown key"}, BadLine{"key left", "unknown key"},
                    BadLine{"expect-check 1164 2", "one of 0, 1"}, BadLine{"select 1032 a 1", "A must be a number"},
                    BadLine{"select 1032 -1 1", "A must be a number"}, BadLine{"select 1032 0 -2", "B must be"},
                    BadLine{"expect-sel 1032 3 1", "A must not be after B"}, BadLine{"expect-sel 1032 0 -1", "B must"},
                    BadLine{"drop 1032", "PATH must be a string"}, BadLine{"drop \"a\"", "missing ID or title"},
                    BadLine{"drop \"a\" top", "control number"}, BadLine{"filedialog later", "one of cancel"},
                    BadLine{"clipboard full", "one of busy, free"}, BadLine{"codepage 0", "from 1 to 65535"},
                    BadLine{"codepage 65536", "from 1 to 65535"}, BadLine{"codepage 0936", "must be a number"},
                    BadLine{"expect-modal maybe", "one of about, ascii, none"},
                    BadLine{"expect-window open", "one of collapsed, expanded"}, BadLine{"sysmenu close", "about"},
                    BadLine{"expect-calculator", "missing N"}, BadLine{"restart now", "too many arguments"},
                    BadLine{"expect 1032 \"\xC3\"", "not valid UTF-8"}, BadLine{"type \"\xED\xA0\x80\"", "UTF-8"},
                    BadLine{"type \"\xC0\xAF\"", "UTF-8"}, BadLine{"type \"\xF5\x80\x80\x80\"", "UTF-8"}));

TEST(ScenarioParser, EveryMalformedLineIsReported) {
    const ParsedScenario p = ParseScenario("click 1032\nfrob\nclick\nexpect 1033 \"0\"\nkey Nope\n");
    ASSERT_EQ(p.errors.size(), 3u);
    EXPECT_EQ(p.errors[0].line, 2);
    EXPECT_EQ(p.errors[1].line, 3);
    EXPECT_EQ(p.errors[2].line, 5);
    // The form of the word is named, so the fix is plain.
    EXPECT_NE(p.errors[1].why.find("click ID"), std::string::npos) << p.errors[1].why;
}

TEST(QuotedText, WritesTheFormatsEscapes) {
    // The text mixes escaped characters, control units 1 and 0x7F, a lone high surrogate, and
    // characters outside ASCII that are written raw.
    const std::u16string text = std::u16string(u"a\"b\\\r\n\t") + char16_t(1) + char16_t(0x7F) +
                                char16_t(0xD800) + u"é中\U0001F600";
    EXPECT_EQ(Quote(text), "\"a\\\"b\\\\\\r\\n\\t\\u0001\\u007F\\uD800é中😀\"");
    // What Quote writes parses back to the same text.
    const ParsedScenario p = ParseScenario("paste " + Quote(text));
    ASSERT_TRUE(p.errors.empty());
    EXPECT_EQ(p.steps.at(0).text, text);
}

}  // namespace
}  // namespace drive
