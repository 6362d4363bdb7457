// The English texts of the native front end: the table made from the
// translation file at build time, looked up by the Qt front end's rules.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/WideText.h"
#include "win32/NativeTranslation.h"
#include "win32/SystemHeaders.h"

namespace win32 {
// Made from tests/win32/fixtures/translation-cases.ts.
std::span<const TranslationEntry> FixtureTable();
}  // namespace win32

namespace {

using win32::Translate;
using win32::UiLanguage;
using win32::UiText;

// The XML entities and character references of a .ts file's text.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // The name runs from after '&' to the next ';', and i jumps to that ';' so the loop
        // resumes after it: "a&lt;b" gives "a<b". Names other than amp, lt, gt, quot and apos add
        // a test failure and are dropped.
        const std::size_t end = text.find(';', i);
        const std::string name = text.substr(i + 1, end - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else ADD_FAILURE() << "an entity the test does not know: " << name;
        i = end;
    }
    return out;
}

// Both texts are decoded and widened to UTF-16, so they compare directly with UiText.
struct Message {
    std::u16string source;
    std::u16string translation;
};

// The finished messages of the program's translation file, read here on
// their own, as a check on the generated table.
std::vector<Message> TranslationFile() {
    // If the file fails to open, all is empty and no message is found; the size check in the first
    // test catches that.
    std::ifstream in(BW_TS_FILE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<Message> messages;
    // Matches only a translation element without attributes, so unfinished, vanished and obsolete
    // messages, whose element carries a type, are skipped. An optional translator comment may sit
    // between source and translation.
    static const std::regex message(
        "<message>\\s*<source>([^<]*)</source>\\s*(?:<translatorcomment>[^<]*</translatorcomment>\\s*)?"
        "<translation>([^<]*)</translation>");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), message); it != std::sregex_iterator(); ++it)
        messages.push_back({platform::Widen(Unescaped((*it)[1])), platform::Widen(Unescaped((*it)[2]))});
    return messages;
}

class Translation : public ::testing::Test {
protected:
    // The language is global state, and resetting it keeps one test's switch to English from
    // reaching the next test.
    void TearDown() override { win32::SetUiLanguage(UiLanguage::Chinese); }
};

TEST_F(Translation, EveryMessageOfTheFileIsInTheEnglishTable) {
    const std::vector<Message> messages = TranslationFile();
    // Requiring more than 140 messages guards against an empty or cut-short read of the file.
    ASSERT_GT(messages.size(), 140u) << BW_TS_FILE;
    // The generated table must hold exactly one entry per finished message, no more.
    EXPECT_EQ(win32::EnglishTable().size(), messages.size());
    win32::SetUiLanguage(UiLanguage::English);
    for (const Message& m : messages) EXPECT_EQ(UiText(m.source), m.translation) << platform::Narrow(m.source);
    // Chinese shows the program's own texts exactly.
    win32::SetUiLanguage(UiLanguage::Chinese);
    for (const Message& m : messages) EXPECT_EQ(UiText(m.source), m.source);
}

// Numbers are cut out of the text, the rest is looked up, and the numbers go back into the
// translated text.
TEST_F(Translation, NumbersTakenOutAreLookedUpAgainAndPutBack) {
    win32::SetUiLanguage(UiLanguage::English);
    EXPECT_EQ(UiText(u"输入的字符请不要多于 18 个。"), u"Enter at most 18 characters.");
    EXPECT_EQ(UiText(u"ANSI 代码页：1252"), u"ANSI code page: 1252");
    // The markers are filled lowest first, wherever the translation has them.
    EXPECT_EQ(Translate(win32::FixtureTable(), u"从 3 到 17"), u"to 17 from 3");
    EXPECT_EQ(Translate(win32::FixtureTable(), u"第 3 位到第 17 位"), u"bits 3 to 17");
    // Arg fills the lowest marker left: %1 takes "file", then %2 takes "key", and %3 stays.
    EXPECT_EQ(win32::Arg(win32::Arg(u"%2=%3 in %1", u"file"), u"key"), u"key=%3 in file");
}

TEST_F(Translation, TextsWithoutTranslationStayAsTheyAre) {
    win32::SetUiLanguage(UiLanguage::English);
    // Texts with no entry come back unchanged, whether Chinese with or without a number, Latin,
    // hex-like or empty.
    for (const std::u16string text : {u"没有这句", u"没有 12 这句", u"Help", u"0x1F", u""}) EXPECT_EQ(UiText(text), text);
}

TEST_F(Translation, TableKeepsWhatLreleaseKeeps) {
    struct Case {
        std::u16string source;
        std::u16string shown;
    };
    // The kept cases show decoded entities, surrounding spaces and a newline intact, and an
    // unfinished message that has text counts as kept.
    const Case cases[] = {
        {u"完成", u"Done"},
        {u"与 & 或 <N> \"引号\" '撇号' 中", u"&And <N> \"q\" 'a' A"},
        {u"  前后有空格 ", u" spaces around  "},
        {u"两行\n第二行", u"two lines\nsecond"},
        {u"未完成但有译文", u"Unfinished but translated"},
        // Left out: no translation, vanished, obsolete, empty, another context.
        {u"未完成", u"未完成"},
        {u"已消失", u"已消失"},
        {u"已过时", u"已过时"},
        {u"空译文", u"空译文"},
        {u"完成了", u"完成了"},
    };
    for (const Case& c : cases) EXPECT_EQ(Translate(win32::FixtureTable(), c.source), c.shown) << platform::Narrow(c.source);
    // The five kept cases above plus the two number cases of the previous test give the seven
    // entries.
    EXPECT_EQ(win32::FixtureTable().size(), 7u);
}

TEST(Language, NamesAndTheSystemsInterfaceLanguage) {
    struct Case {
        const char16_t* name;
        std::optional<UiLanguage> language;
    };
    // A name maps by its language part in any case, with a region or encoding after it allowed; an
    // unknown or empty name gives no language.
    for (const Case& c : std::initializer_list<Case>{{u"zh", UiLanguage::Chinese},
                                                      {u"zh-CN", UiLanguage::Chinese},
                                                      {u"zh_TW.UTF-8", UiLanguage::Chinese},
                                                      {u"EN", UiLanguage::English},
                                                      {u"en_US", UiLanguage::English},
                                                      {u"fr", std::nullopt},
                                                      {u"", std::nullopt}})
        EXPECT_EQ(win32::LanguageFromName(c.name), c.language) << platform::Narrow(c.name);
    EXPECT_EQ(win32::LanguageForLangId(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), UiLanguage::English);
    EXPECT_EQ(win32::LanguageForLangId(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK)), UiLanguage::English);
    EXPECT_EQ(win32::LanguageForLangId(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)), UiLanguage::Chinese);
    // A system language other than English, German here, gives Chinese.
    EXPECT_EQ(win32::LanguageForLangId(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), UiLanguage::Chinese);
}

}  // namespace
