// No box grows past the longest text a box may hold: the person's edit that
// would make the text box, or a code-unit box showing its groups, longer is
// refused whole, and the edited box says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "CodePageGuard.h"
#include "FreshDialog.h"
#include "dialog/Resource.h"
#include "encoding/CodeUnitBoxes.h"
#include "encoding/GroupOffsets.h"
#include "platform/TextLimit.h"

namespace {

const std::u16string kTooLong = u"文本太长：每个框最多容纳一亿个字符！";
constexpr int kPanelBoxes[] = {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8};

// 7 x 220 = 11 x 140: 220 ASCII characters fill the Unicode box exactly,
// 140 ideographs the UTF-8 box.
constexpr std::size_t kMax = 1540;

std::u16string Repeat(std::u16string_view piece, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

bool Warned(const platform::RecordingDesktop& desktop, int box) {
    return std::any_of(desktop.balloons.begin(), desktop.balloons.end(),
                       [box](const auto& b) { return b.controlId == box && b.text == kTooLong; });
}

struct PasteCase {
    const char* name;
    int box;
    std::u16string paste;  // into the empty box
    bool taken;
};

TEST(TextLimit, APasteThatWouldMakeAnyBoxTooLongIsRefusedWhole) {
    const CodePageGuard codePage;
    platform::SetAnsiCodePage(936);
    const platform::LowerMaxTextLength lower(kMax);
    const std::vector<PasteCase> cases = {
        {"ASCII filling the Unicode box", IDC_TEXT, std::u16string(220, u'a'), true},
        {"one ASCII character more", IDC_TEXT, std::u16string(221, u'a'), false},
        {"ideographs filling the UTF-8 box", IDC_TEXT, std::u16string(140, u'中'), true},
        {"one ideograph more", IDC_TEXT, std::u16string(141, u'中'), false},
        {"longer than the text box itself", IDC_TEXT, std::u16string(kMax + 1, u'a'), false},
        {"Unicode digits filling their box", IDC_UNICODE, Repeat(u"0061", 220), true},
        {"Unicode digits of one unit more", IDC_UNICODE, Repeat(u"0061", 221), false},
        {"ANSI digits of one byte more", IDC_ANSI, Repeat(u"61", 221) + u"61", false},
        {"UTF-8 digits filling their box", IDC_UTF8, Repeat(u"E4B8AD", 140), true},
        {"UTF-8 digits of one ideograph more", IDC_UTF8, Repeat(u"E4B8AD", 141), false},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDialog fresh;
        fresh.dlg.PersonClick(IDC_ENCODING_PANEL);
        fresh.dlg.PersonFocus(c.box);
        fresh.dlg.PersonPaste(c.paste);
        EXPECT_EQ(Warned(fresh.desktop, c.box), !c.taken);
        for (const int id : kPanelBoxes) {
            const platform::CWnd& box = *fresh.dlg.GetDlgItem(id);
            EXPECT_LE(box.WindowText().size(), kMax) << id;
            // A refused paste leaves every box as it was, and nothing to undo.
            EXPECT_EQ(box.WindowText().empty(), !c.taken) << id;
            EXPECT_TRUE(c.taken || !box.CanUndo()) << id;
        }
    }
}

TEST(TextLimit, TypingAtTheMaximumIsRefusedAndRemovingIsNot) {
    const CodePageGuard codePage;
    platform::SetAnsiCodePage(936);
    const platform::LowerMaxTextLength lower(kMax);
    FreshDialog fresh;
    fresh.dlg.PersonClick(IDC_ENCODING_PANEL);
    fresh.dlg.PersonFocus(IDC_TEXT);
    fresh.dlg.PersonPaste(std::u16string(220, u'a'));
    const platform::CWnd& unicode = *fresh.dlg.GetDlgItem(IDC_UNICODE);
    ASSERT_EQ(unicode.WindowText().size(), kMax);

    fresh.dlg.PersonType(u'b');
    EXPECT_TRUE(Warned(fresh.desktop, IDC_TEXT));
    EXPECT_EQ(fresh.dlg.GetDlgItem(IDC_TEXT)->GetWindowText(), std::u16string(220, u'a'));
    EXPECT_EQ(unicode.WindowText().size(), kMax);
    // Removing is never refused, and a character then fits again.
    fresh.desktop.ForgetShown();
    fresh.dlg.PersonType(u'\b');
    fresh.dlg.PersonType(u'b');
    EXPECT_TRUE(fresh.desktop.balloons.empty());
    EXPECT_EQ(fresh.dlg.GetDlgItem(IDC_TEXT)->GetWindowText(), std::u16string(219, u'a') + u'b');
    EXPECT_EQ(unicode.GetWindowText().substr(kMax - 7), u"0062,  ");
}

TEST(TextLimit, AtTheRealMaximumEveryBoxPositionIsAnInt) {
    ASSERT_EQ(platform::MaxTextLength(), platform::kMaxTextLength);
    const std::size_t max = platform::kMaxTextLength;
    constexpr auto kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    EXPECT_LE(max, kIntMax);
    // The widest units: eleven characters each in the UTF-8 box, seven in the
    // Unicode box; ASCII: seven in the Unicode box.
    const std::u16string ideographs(max / 11 + 1, u'中');
    const std::u16string ascii(max / 7 + 1, u'a');
    for (const std::u16string_view text : {std::u16string_view(ideographs), std::u16string_view(ascii)}) {
        const std::u16string_view longest = text.substr(0, text.size() - 1);
        EXPECT_TRUE(encoding::CodeUnitBoxes::Fit(longest, 936)) << text.size();
        EXPECT_FALSE(encoding::CodeUnitBoxes::Fit(text, 936)) << text.size();
        const auto sums = encoding::GroupOffsets::Sum(longest, encoding::AnsiGroups::For(936));
        EXPECT_LE(longest.size() * encoding::kUnicodeGroupLength, max);
        EXPECT_LE(sums.utf8, max);
        EXPECT_LE(sums.ansi, max);
    }
}

}  // namespace
