// The command line of the Windows program, read as the Linux program reads
// its own: what each kind of line gives, and the texts in either language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WinCommandLine.h"
#include "platform/WideText.h"

namespace {

using Outcome = winapp::CommandLine::Outcome;
using win32::UiLanguage;

// SetUiLanguage changes global state, so TearDown puts Chinese back after every test.
class CommandLineTest : public ::testing::Test {
protected:
    void TearDown() override { win32::SetUiLanguage(UiLanguage::Chinese); }
};

TEST_F(CommandLineTest, EachKindOfLineInEnglish) {
    struct Case {
        std::vector<std::u16string> arguments;
        Outcome outcome;
        int status;
        // Cases compare either this whole text, only its start (help), or, when empty for a
        // refusal, just a phrase.
        std::u16string text;  // the first line of what is printed; empty for none
    };
    // Follows every refusal; its leading newline ends the error line.
    const std::u16string tryHelp = u"\nTry 'bitwright --help' for more information.\n";
    const Case cases[] = {
        {{}, Outcome::Run, 0, u""},
        {{u"--code-page", u"936"}, Outcome::Run, 0, u""},
        {{u"--code-page=1252", u"--lang", u"en"}, Outcome::Run, 0, u""},
        {{u"--code-page", u"99999"},
         Outcome::Refused,
         2,
         u"bitwright: --code-page: unsupported code page 99999 (supported are, for example, 874, 932, 936, 949, 950 and "
         u"1250–1258)." + tryHelp},
        {{u"--code-page", u"4294967296"}, Outcome::Refused, 2, u""},
        {{u"--code-page", u"0"}, Outcome::Refused, 2, u""},
        {{u"--code-page", u"-936"},
         Outcome::Refused,
         2,
         u"bitwright: --code-page: \"-936\" is not a code page number." + tryHelp},
        {{u"--code-page", u""}, Outcome::Refused, 2, u"bitwright: --code-page: \"\" is not a code page number." + tryHelp},
        {{u"--code-page"}, Outcome::Refused, 2, u"bitwright: Missing value after '--code-page'." + tryHelp},
        {{u"--frobnicate"}, Outcome::Refused, 2, u"bitwright: Unknown option 'frobnicate'." + tryHelp},
        {{u"-x"}, Outcome::Refused, 2, u"bitwright: Unknown option 'x'." + tryHelp},
        {{u"extra"}, Outcome::Refused, 2, u"bitwright: Unexpected argument \"extra\"." + tryHelp},
        {{u"--", u"--help"}, Outcome::Refused, 2, u"bitwright: Unexpected argument \"--help\"." + tryHelp},
        {{u"--lang", u"fr"}, Outcome::Refused, 2, u"bitwright: --lang: \"fr\" is neither zh nor en." + tryHelp},
        {{u"--help=yes"}, Outcome::Refused, 2, u"bitwright: Unexpected value after '--help'." + tryHelp},
        // Help and version come before what else is wrong.
        {{u"--help", u"extra"}, Outcome::Help, 0, u"Usage: bitwright [options]\n"},
        {{u"-h"}, Outcome::Help, 0, u"Usage: bitwright [options]\n"},
        {{u"--version"}, Outcome::Version, 0, u"Bitwright " + platform::Widen(BITWRIGHT_VERSION) + u"\n"},
        {{u"-v", u"--code-page", u"99999"}, Outcome::Version, 0, u"Bitwright " + platform::Widen(BITWRIGHT_VERSION) + u"\n"},
    };
    // The expected texts are English, so the language is set before any line is read.
    win32::SetUiLanguage(UiLanguage::English);
    for (const Case& c : cases) {
        std::string name;
        // The arguments joined with spaces name the failing case in the trace.
        for (const auto& a : c.arguments) name += platform::Narrow(a) + " ";
        SCOPED_TRACE(name);
        const winapp::CommandLine line = winapp::ReadCommandLine(c.arguments);
        EXPECT_EQ(line.outcome, c.outcome);
        EXPECT_EQ(line.status, c.status);
        // 4294967296 is 2^32, one past the 32-bit range, and 0 is no code page; both must still be
        // told as unsupported rather than as not a number.
        if (c.outcome == Outcome::Refused && c.text.empty()) {
            EXPECT_NE(line.text.find(u"unsupported code page"), std::u16string::npos) << platform::Narrow(line.text);
        } else if (c.outcome == Outcome::Help) {
            EXPECT_EQ(line.text.substr(0, c.text.size()), c.text);
        } else {
            EXPECT_EQ(line.text, c.text);
        }
    }
    // A leading zero is read as decimal, so "0936" gives 936.
    EXPECT_EQ(winapp::ReadCommandLine({u"--code-page", u"0936"}).codePage, 936u);
    // The language's value is matched without regard to case.
    EXPECT_EQ(winapp::ReadCommandLine({u"--lang=EN"}).language, UiLanguage::English);
    // The start-up benchmark's option: taken, and not in the help.
    EXPECT_TRUE(winapp::ReadCommandLine({u"--exit-when-shown"}).exitWhenShown);
    EXPECT_FALSE(winapp::ReadCommandLine({}).exitWhenShown);
    // The option is read but is never listed in the help.
    EXPECT_EQ(winapp::ReadCommandLine({u"--help"}).text.find(u"exit-when-shown"), std::u16string::npos);
}

TEST_F(CommandLineTest, HelpListsTheOptionsInTheLanguageAsked) {
    // LanguageArgument finds the language before the whole line is read, taking region suffixes
    // such as en_US or zh-CN; an unknown value, or one after "--", gives none.
    EXPECT_EQ(winapp::LanguageArgument({u"--code-page", u"936", u"--lang", u"en_US"}), UiLanguage::English);
    EXPECT_EQ(winapp::LanguageArgument({u"--lang=zh-CN"}), UiLanguage::Chinese);
    EXPECT_EQ(winapp::LanguageArgument({u"--lang", u"fr"}), std::nullopt);
    EXPECT_EQ(winapp::LanguageArgument({u"--", u"--lang", u"en"}), std::nullopt);

    win32::SetUiLanguage(UiLanguage::English);
    const std::u16string english = winapp::ReadCommandLine({u"--help"}).text;
    // Qt's layout: names in a column, descriptions wrapped within 79 columns.
    EXPECT_NE(english.find(u"\n  --code-page <N>  Runs with ANSI code page <N> (for example 936 or 1252)\n"
                           u"                   instead of the one chosen in the window or the locale's.\n"),
              std::u16string::npos)
        << platform::Narrow(english);
    EXPECT_NE(english.find(u"\n  -v, --version    Displays version information.\n"), std::u16string::npos);
    // The English help holds no CJK characters at all.
    EXPECT_TRUE(!win32::HasCjk(english));

    win32::SetUiLanguage(UiLanguage::Chinese);
    const std::u16string chinese = winapp::ReadCommandLine({u"--help"}).text;
    // Eighteen UTF-16 units: three for the Chinese word and its colon, nine for bitwright, one
    // space, four for the bracketed word and one newline.
    EXPECT_EQ(chinese.substr(0, 18), u"用法：bitwright [选项]\n");
    EXPECT_NE(chinese.find(u"\n  --lang <zh|en>   窗口的语言：zh（中文）或 en（英文）；不给出时按桌面的界面语言。\n"),
              std::u16string::npos);
    // The refusal in Chinese ends with its own pointer to the help.
    EXPECT_EQ(winapp::ReadCommandLine({u"--code-page", u"99999"}).text,
              u"bitwright: --code-page：转换器不认识代码页 99999（认识的例如 874、932、936、949、950 和 1250 到 1258）\n"
              u"请用“bitwright --help”查看更多信息。\n");
}

}  // namespace
