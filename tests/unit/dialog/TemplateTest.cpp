// The main window's template: what other code and the layout rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

const ControlTemplate* Find(int id) {
    for (const auto& c : MainDialogTemplate().controls)
        if (c.id == id) return &c;
    return nullptr;
}

TEST(MainTemplate, ControlsAreNumberedOnce) {
    const auto& t = MainDialogTemplate();
    EXPECT_EQ(t.caption, u"Bitwright  v1.8.3.1");
    EXPECT_EQ(t.width, 363);
    EXPECT_EQ(t.height, 261);
    ASSERT_EQ(t.controls.size(), 199u);
    std::set<int> ids;
    for (const auto& c : t.controls) {
        if (c.id != -1) EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    }
    EXPECT_EQ(t.controls.front().id, IDC_HELP_BUTTON);
    EXPECT_EQ(t.controls.back().id, IDC_REVERSE);
}

// Radio groups come from the group marks and the template order alone.
TEST(MainTemplate, RadioGroupsFollowFromTheGroupMarks) {
    std::vector<std::vector<int>> groups;
    bool open = false;
    for (const auto& c : MainDialogTemplate().controls) {
        if (c.styles & kGroupStart) open = false;
        if (c.kind != ControlKind::AutoRadioButton) continue;
        if (!open) groups.emplace_back();
        open = true;
        groups.back().push_back(c.id);
    }
    const std::vector<std::vector<int>> expected = {{1164, 1165}, {1166, 1167}, {1172},       {1174},
                                                    {1175},       {1179, 1180}, {1183, 1184}, {1187, 1188},
                                                    {1200, 1201}};
    EXPECT_EQ(groups, expected);
}

TEST(MainTemplate, BitCellsSitInTheirColumnsAndRows) {
    const int columns[] = {6,   16,  26,  36,  51,  61,  71,  81,  96,  106, 116, 126, 141, 151, 161, 171,
                           185, 195, 205, 215, 229, 239, 249, 259, 273, 283, 293, 303, 317, 327, 337, 347};
    for (int bit = 0; bit < 64; ++bit) {
        const ControlTemplate* cell = Find(kBitCellIds[static_cast<std::size_t>(bit)]);
        ASSERT_NE(cell, nullptr) << bit;
        EXPECT_EQ(cell->kind, ControlKind::Edit);
        EXPECT_EQ(cell->x, columns[(bit < 32 ? 31 - bit : 63 - bit)]) << bit;
        EXPECT_EQ(cell->y, bit < 32 ? 46 : 18) << bit;
        // Lower row and the first cell of each upper group take digits only.
        const bool digitsOnly = bit < 32 || (bit - 32) % 4 == 3;
        EXPECT_EQ((cell->styles & kDigitsOnly) != 0, digitsOnly) << bit;
        const ControlTemplate* label = Find(bit < 32 ? 1112 + bit : 1137 - bit);
        ASSERT_NE(label, nullptr) << bit;
        EXPECT_EQ(label->caption, Widen(std::to_string(bit)));
        EXPECT_LE(std::abs(label->x - cell->x), 1) << bit;
    }
}

TEST(MainTemplate, EveryEditButtonAndTheCheckBoxIsATabStopAndNoRadioIs) {
    for (const auto& c : MainDialogTemplate().controls) {
        const bool stop = (c.styles & kTabStop) != 0;
        switch (c.kind) {
            case ControlKind::Edit:
            case ControlKind::MultiLineEdit:
            case ControlKind::PushButton:
            case ControlKind::DefPushButton:
            case ControlKind::AutoCheckBox: EXPECT_TRUE(stop) << c.id; break;
            default: EXPECT_FALSE(stop) << c.id; break;
        }
    }
}

}  // namespace
