// A control tells its watch each change of its text as one range, and keeps
// texts of one-byte characters narrow while they are written by parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshDialog.h"
#include "dialog/Resource.h"
#include "platform/TextChange.h"
#include "platform/TextWatch.h"

using platform::FindChange;
using platform::TextChange;

namespace {

struct ChangeCase {
    std::u16string before;
    std::u16string after;
    TextChange change;
};

TEST(TextChange, IsTheOneRangeBetweenTheCommonStartAndEnd) {
    const std::u16string longText(5000, u'a');
    std::u16string middle = longText;
    middle[4096] = u'b';
    const std::vector<ChangeCase> cases = {
        {u"", u"", {0, 0, 0}},
        {u"abc", u"abc", {3, 3, 3}},
        {u"abc", u"abXc", {2, 2, 3}},
        {u"aa", u"aaa", {2, 2, 3}},
        {u"abc", u"", {0, 3, 0}},
        {u"", u"xy", {0, 0, 2}},
        {u"abcd", u"aXYd", {1, 3, 3}},
        {longText, middle, {4096, 4097, 4097}},
        {longText, longText.substr(0, 2047) + longText.substr(2048), {4999, 5000, 4999}},
        {u"x" + longText, longText + u"x", {0, 5001, 5001}},
        {u"ab" + longText + u"cd", u"ab" + longText.substr(1) + u"cd", {5001, 5002, 5001}},
    };
    for (const ChangeCase& c : cases) {
        const TextChange found = FindChange(c.before, c.after);
        EXPECT_EQ(found.start, c.change.start) << c.before.size() << " to " << c.after.size();
        EXPECT_EQ(found.oldEnd, c.change.oldEnd) << c.before.size() << " to " << c.after.size();
        EXPECT_EQ(found.newEnd, c.change.newEnd) << c.before.size() << " to " << c.after.size();
    }
}

// Applies each reported change to a copy of the text it had, which must
// then be the text it has; what went must be what the copy lost.
class ShadowWatch : public platform::TextWatch {
public:
    explicit ShadowWatch(const platform::CWnd& control) : m_control(control), m_shadow(control.GetWindowText()) {}

    void TextReplaced(int start, int oldEnd, int newEnd, std::u16string_view removed) override {
        const std::u16string& now = m_control.GetWindowText();
        EXPECT_EQ(removed, std::u16string_view(m_shadow).substr(start, oldEnd - start));
        m_shadow.replace(start, oldEnd - start, now, start, newEnd - start);
        EXPECT_EQ(m_shadow, now);
        ++m_told;
    }
    bool WantsRemovedText() const override { return true; }
    int Told() const { return m_told; }

private:
    const platform::CWnd& m_control;
    std::u16string m_shadow;
    int m_told = 0;
};

TEST(TextWatch, EveryWayOfChangingTheTextIsToldAsItsRange) {
    FreshDialog fresh;
    fresh.dlg.PersonClick(IDC_ENCODING_PANEL);
    platform::CWnd& box = *fresh.dlg.GetDlgItem(IDC_TEXT);
    ShadowWatch watch(box);
    box.SetTextWatch(&watch);
    box.SetWindowText(u"hello world");
    box.SetWindowText(u"hello, world");
    box.ReplaceText(0, 5, 5, [](char16_t* at) { std::u16string(u"HELLO").copy(at, 5); });
    box.ReplaceNarrowText(5, 1, 3, [](char* at) { at[0] = 'a', at[1] = 'b', at[2] = 'c'; });
    fresh.dlg.PersonFocus(IDC_TEXT);
    fresh.dlg.PersonSelect(IDC_TEXT, 2, 4);
    fresh.dlg.PersonType(u'中');
    fresh.dlg.PersonKey('Z', true);
    fresh.dlg.PersonKey('Y', true);
    box.ShareWindowText(platform::SharedText(u"shared"));
    box.ExchangeWindowText(platform::SharedText(u"shared"));
    EXPECT_GE(watch.Told(), 9);
    box.SetTextWatch(nullptr);
}

TEST(TextWatch, OneByteCharactersWrittenByPartsStayNarrow) {
    FreshDialog fresh;
    platform::CWnd& box = *fresh.dlg.GetDlgItem(IDC_UNICODE);
    const auto write = [](const std::string& bytes) {
        return [bytes](char* at) { bytes.copy(at, bytes.size()); };
    };
    box.ReplaceNarrowText(0, 0, 7, write("0041,  "));
    box.ReplaceNarrowText(7, 0, 7, write("00E9,  "));
    box.ReplaceNarrowText(0, 7, 0, write(""));
    EXPECT_TRUE(box.WindowText().IsNarrow());
    EXPECT_EQ(box.GetWindowText(), u"00E9,  ");
    EXPECT_EQ(box.WindowText()[1], u'0');
    // A byte above 7F is the character of the same number.
    box.ReplaceNarrowText(0, 0, 1, write("\xE9"));
    EXPECT_EQ(box.GetWindowText(), u"\u00e900E9,  ");
    // The person's edit makes it wide, and it reads the same.
    fresh.dlg.PersonFocus(IDC_UNICODE);
    fresh.dlg.PersonSelect(IDC_UNICODE, 0, 1);
    fresh.dlg.PersonKey(platform::VK_DELETE);
    EXPECT_FALSE(box.WindowText().IsNarrow());
    EXPECT_EQ(box.GetWindowText().substr(0, 4), u"00E9");
    // Part of a wide text written by parts stays wide.
    box.ReplaceNarrowText(0, 0, 2, write("FF"));
    EXPECT_FALSE(box.WindowText().IsNarrow());
    EXPECT_EQ(box.GetWindowText().substr(0, 6), u"FF00E9");
}

}  // namespace
