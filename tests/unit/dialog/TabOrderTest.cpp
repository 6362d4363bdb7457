// The main window's keyboard order: Tab and Shift+Tab reach every radio
// button and pass over the encoding panel while the window is shrunk to its
// upper part; Space on a radio does what a click does; the arrow keys on a
// radio keep the register's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FreshDialog.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

bool PanelOpen(const CBitwrightDlg& dlg) { return dlg.IsDlgButtonChecked(IDC_ENCODING_PANEL) == BST_CHECKED; }

void OpenPanel(CBitwrightDlg& dlg) {
    if (!PanelOpen(dlg)) dlg.PersonClick(IDC_ENCODING_PANEL);
    ASSERT_TRUE(PanelOpen(dlg));
}

// Where Tab (or Shift+Tab) goes from the control.
int TabFrom(CBitwrightDlg& dlg, int id, bool backwards) {
    dlg.PersonFocus(id);
    dlg.PersonKey(VK_TAB, false, backwards);
    return dlg.GetFocusId();
}

// Reaches the control with the keyboard alone: Tab from the stop before it
// in template order. False when Tab does not get there.
bool TabTo(CBitwrightDlg& dlg, int id) {
    int previous = 0;
    for (const auto& c : dlg.Controls()) {
        if (c->GetDlgCtrlID() == id) break;
        if (c->IsTabStop() && dlg.IsShownInWindow(*c)) previous = c->GetDlgCtrlID();
    }
    return TabFrom(dlg, previous, false) == id;
}

// The stops Tab (or Shift+Tab) visits from the control until it comes back.
std::vector<int> Walk(CBitwrightDlg& dlg, int from, bool backwards) {
    std::vector<int> visited;
    dlg.PersonFocus(from);
    for (std::size_t i = 0; i <= dlg.Controls().size(); ++i) {
        dlg.PersonKey(VK_TAB, false, backwards);
        visited.push_back(dlg.GetFocusId());
        if (visited.back() == from) break;
    }
    return visited;
}

bool InsideWindow(const CBitwrightDlg& dlg, int id) {
    const Rect w = dlg.GetWindowRect();
    const Rect c = dlg.GetDlgItem(id)->GetWindowRect();
    return c.left >= w.left && c.top >= w.top && c.right <= w.right && c.bottom <= w.bottom;
}

std::size_t TemplateIndex(const CBitwrightDlg& dlg, int id) {
    const auto& controls = dlg.Controls();
    return static_cast<std::size_t>(std::find_if(controls.begin(), controls.end(),
                                                 [id](const auto& c) { return c->GetDlgCtrlID() == id; }) -
                                    controls.begin());
}

std::vector<int> Radios(const CBitwrightDlg& dlg) {
    std::vector<int> ids;
    for (const auto& c : dlg.Controls())
        if (c->Kind() == ControlKind::AutoRadioButton) ids.push_back(c->GetDlgCtrlID());
    return ids;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

TEST(TabOrder, NextAndPreviousStopCollapsedAndExpanded) {
    struct Case {
        int from;
        bool backwards;
        int collapsed;
        int expanded;
    };
    // Template order: ... Clear, <<, text box (panel), 置 1, ... "编码", the
    // byte-order and width radios, 移位, the operator buttons, then the panel,
    // then ASCII, Calc, 倒 序, wrapping round to Help.
    const Case cases[] = {
        {IDC_SHIFT_LEFT, false, IDC_SET_ONES, IDC_TEXT},
        {IDC_SET_ONES, true, IDC_SHIFT_LEFT, IDC_TEXT},
        {IDC_ENCODING_PANEL, false, IDC_LITTLE_ENDIAN, IDC_LITTLE_ENDIAN},
        {IDC_LITTLE_ENDIAN, false, IDC_BIG_ENDIAN, IDC_BIG_ENDIAN},  // unchecked radios are stops
        {IDC_BIG_ENDIAN, false, IDC_UNIT16, IDC_UNIT16},
        {IDC_UNIT16, false, IDC_UNIT32, IDC_UNIT32},
        {IDC_UNIT32, false, IDC_SHIFT_RADIO, IDC_SHIFT_RADIO},
        {IDC_UNIT32, true, IDC_UNIT16, IDC_UNIT16},
        {IDC_ADD, false, IDC_UNIT4, IDC_UNIT4},
        {IDC_UNIT4, false, IDC_UNIT1, IDC_UNIT1},
        {IDC_REMAINDER, false, IDC_ASCII, IDC_COPY_TEXT},
        {IDC_ASCII, true, IDC_REMAINDER, IDC_CRC64},
        {IDC_UNICODE_LITTLE, false, IDC_ASCII, IDC_UNICODE_BIG},
        {IDC_COPY_ANSI, true, IDC_REMAINDER, IDC_UNICODE_BIG},
        {IDC_MD5_32, false, IDC_ASCII, IDC_MD5_16},
        {IDC_MD5_16, false, IDC_ASCII, IDC_COPY_MD5},
        {IDC_CRC32, false, IDC_ASCII, IDC_CRC64},
        {IDC_REVERSE, false, IDC_HELP_BUTTON, IDC_HELP_BUTTON},
        {IDC_HELP_BUTTON, true, IDC_REVERSE, IDC_REVERSE},
    };
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
    ASSERT_FALSE(PanelOpen(dlg));
    for (const Case& c : cases) {
        // From a panel control (where only a program could put the focus)
        // Tab still goes on from where it stands.
        EXPECT_EQ(TabFrom(dlg, c.from, c.backwards), c.collapsed)
            << "collapsed, from " << c.from << (c.backwards ? " back" : " on");
    }
    OpenPanel(dlg);
    for (const Case& c : cases) {
        EXPECT_EQ(TabFrom(dlg, c.from, c.backwards), c.expanded)
            << "expanded, from " << c.from << (c.backwards ? " back" : " on");
    }
}

TEST(TabOrder, CollapsedWalkStaysInsideTheWindowAndReachesEveryRadioShown) {
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
    ASSERT_EQ(dlg.GetFocusId(), IDC_HEX);
    const std::vector<int> forward = Walk(dlg, IDC_HEX, false);
    ASSERT_EQ(forward.back(), IDC_HEX);
    for (int id : forward) EXPECT_TRUE(InsideWindow(dlg, id)) << id;
    int radiosShown = 0;
    for (int radio : Radios(dlg)) {
        if (!InsideWindow(dlg, radio)) continue;
        ++radiosShown;
        EXPECT_EQ(std::count(forward.begin(), forward.end(), radio), 1) << radio;
    }
    EXPECT_EQ(radiosShown, 7);  // 小端 大端 双字 四字 移位 4位 1位
    for (int panel : {IDC_TEXT, IDC_COPY_TEXT, IDC_UNICODE, IDC_UNICODE_BIG, IDC_MD5_16, IDC_CRC64, IDC_OPEN_CRC_FILE})
        EXPECT_FALSE(Contains(forward, panel)) << panel;

    // Shift+Tab visits the same stops the other way round.
    std::vector<int> backward = Walk(dlg, IDC_HEX, true);
    ASSERT_EQ(backward.back(), IDC_HEX);
    backward.pop_back();
    std::reverse(backward.begin(), backward.end());
    backward.push_back(IDC_HEX);
    EXPECT_EQ(backward, forward);
}

TEST(TabOrder, ExpandedWalkReachesThePanelInTemplateOrder) {
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
    OpenPanel(dlg);
    const std::vector<int> forward = Walk(dlg, IDC_REVERSE, false);  // the last stop: the walk starts at Help
    ASSERT_EQ(forward.front(), IDC_HELP_BUTTON);
    ASSERT_EQ(forward.back(), IDC_REVERSE);
    for (std::size_t i = 1; i < forward.size(); ++i)
        EXPECT_LT(TemplateIndex(dlg, forward[i - 1]), TemplateIndex(dlg, forward[i])) << forward[i];
    for (int radio : Radios(dlg)) EXPECT_TRUE(Contains(forward, radio)) << radio;
    for (int panel : {IDC_TEXT, IDC_COPY_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC, IDC_COPY_CRC,
                      IDC_OPEN_MD5_FILE, IDC_OPEN_CRC_FILE})
        EXPECT_TRUE(Contains(forward, panel)) << panel;

    // Collapsed again, the panel is passed over again.
    dlg.PersonClick(IDC_ENCODING_PANEL);
    EXPECT_FALSE(Contains(Walk(dlg, IDC_HEX, false), IDC_COPY_TEXT));
}

// Everything a person sees of the dialog: every control's text and check,
// and the focus.
std::vector<std::string> Seen(const CBitwrightDlg& dlg) {
    std::vector<std::string> seen;
    for (const auto& c : dlg.Controls())
        seen.push_back(std::to_string(c->GetDlgCtrlID()) + " " + std::to_string(c->GetCheck()) + " " +
                       Narrow(c->GetWindowText()));
    seen.push_back("focus " + std::to_string(dlg.GetFocusId()));
    return seen;
}

// A register value and a text, the panel open.
void Prepare(CBitwrightDlg& dlg) {
    dlg.PersonClick(IDC_HEX);
    for (char16_t c : std::u16string(u"12345678abcd")) dlg.PersonType(c);
    OpenPanel(dlg);
    dlg.PersonClick(IDC_TEXT);
    for (char16_t c : std::u16string(u"Ab")) dlg.PersonType(c);
}

TEST(TabOrder, SpaceOnAnUncheckedRadioDoesWhatAClickDoes) {
    std::vector<int> unchecked;
    {
        FreshDialog fresh;
        for (int radio : Radios(fresh.dlg))
            if (fresh.dlg.IsDlgButtonChecked(radio) == BST_UNCHECKED) unchecked.push_back(radio);
    }
    ASSERT_EQ(unchecked.size(), 8u);
    for (int radio : unchecked) {
        std::vector<std::string> clicked;
        {
            FreshDialog fresh;
            Prepare(fresh.dlg);
            fresh.dlg.PersonClick(radio);
            clicked = Seen(fresh.dlg);
        }
        FreshDialog fresh;
        CBitwrightDlg& dlg = fresh.dlg;
        Prepare(dlg);
        ASSERT_TRUE(TabTo(dlg, radio));
        dlg.PersonType(u' ');
        EXPECT_EQ(dlg.IsDlgButtonChecked(radio), BST_CHECKED) << radio;
        EXPECT_EQ(Seen(dlg), clicked) << radio;
    }
}

TEST(TabOrder, SpaceRunsTheRadiosHandlers) {
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
    Prepare(dlg);
    ASSERT_EQ(dlg.GetDlgItemText(IDC_HEX), u"0x012345678abcd");  // after the "0x0" the box held
    ASSERT_EQ(dlg.GetDlgItemText(IDC_MD5).size(), 32u);
    ASSERT_EQ(dlg.GetDlgItemText(IDC_UNICODE), u"0041,  0062,  ");
    auto space = [&](int radio) {
        ASSERT_TRUE(TabTo(dlg, radio));
        dlg.PersonType(u' ');
    };
    // The byte order swaps the bytes of each 32-bit half.
    space(IDC_BIG_ENDIAN);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_HEX), u"0x34120000cdab7856");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_LITTLE_ENDIAN), BST_UNCHECKED);
    // The width handlers keep the four width radios one choice.
    space(IDC_UNIT1);
    space(IDC_UNIT16);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_UNIT16), BST_CHECKED);
    for (int other : {IDC_UNIT32, IDC_UNIT4, IDC_UNIT1}) EXPECT_EQ(dlg.IsDlgButtonChecked(other), BST_UNCHECKED);
    space(IDC_MD5_16);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_MD5).size(), 16u);
    space(IDC_CRC64);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CRC).size(), 16u);
    space(IDC_UNICODE_BIG);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_UNICODE), u"4100,  6200,  ");
}

TEST(TabOrder, ArrowsOnARadioKeepTheRegistersRules) {
    for (UINT vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
        FreshDialog fresh;
        CBitwrightDlg& dlg = fresh.dlg;
        ASSERT_EQ(TabFrom(dlg, IDC_LITTLE_ENDIAN, false), IDC_BIG_ENDIAN);
        const std::u16string hex = dlg.GetDlgItemText(IDC_HEX);
        dlg.PersonKey(vk);
        // Every arrow enters the register at bit 0 and writes nothing; the
        // radio stays unchecked.
        EXPECT_EQ(dlg.GetFocusId(), kBitCellIds[0]) << vk;
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_BIG_ENDIAN), BST_UNCHECKED) << vk;
        EXPECT_EQ(dlg.GetDlgItemText(IDC_HEX), hex) << vk;
    }
}

}  // namespace
