// Properties of the main window's template that the handlers and the layout
// rely on, checked as properties rather than against a copy of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "FreshDialog.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

const ControlTemplate* Find(int id) {
    for (const auto& c : MainDialogTemplate().controls)
        if (c.id == id) return &c;
    return nullptr;
}

TEST(MainTemplate, ControlsAreNumberedOnceAndFitTheWindow) {
    const auto& t = MainDialogTemplate();
    std::set<int> ids;
    for (const auto& c : t.controls) {
        if (c.id != -1) {
            EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        }
        EXPECT_GE(c.x, 0) << c.id;
        EXPECT_GE(c.y, 0) << c.id;
        EXPECT_LE(c.x + c.width, t.width) << c.id;
        EXPECT_LE(c.y + c.height, t.height) << c.id;
    }
}

// Radio groups come from the group marks and the template order alone: every
// group starts at a marked control, and each group's radios are neighbours.
TEST(MainTemplate, EveryRadioGroupStartsAtAMarkAndHoldsOneOrTwo) {
    std::vector<std::vector<const ControlTemplate*>> groups;
    bool open = false;
    for (const auto& c : MainDialogTemplate().controls) {
        if (c.styles & kGroupStart) open = false;
        if (c.kind != ControlKind::AutoRadioButton) {
            open = open && c.kind == ControlKind::AutoRadioButton;
            continue;
        }
        if (!open) {
            EXPECT_TRUE(c.styles & kGroupStart) << "radio " << c.id << " joins the group of another control";
            groups.emplace_back();
        }
        open = true;
        groups.back().push_back(&c);
    }
    ASSERT_FALSE(groups.empty());
    for (const auto& g : groups) EXPECT_LE(g.size(), 2u) << g.front()->id;
}

// After start-up exactly one radio of each pair is checked, and clicking the
// other radio of a pair moves the check within that pair only.
TEST(MainTemplate, ClickingARadioMovesTheCheckWithinItsGroup) {
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
    const auto& controls = MainDialogTemplate().controls;
    int pairs = 0;
    for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
        const ControlTemplate& a = controls[i];
        const ControlTemplate& b = controls[i + 1];
        if (a.kind != ControlKind::AutoRadioButton || b.kind != ControlKind::AutoRadioButton ||
            (b.styles & kGroupStart))
            continue;
        ++pairs;
        EXPECT_EQ(dlg.IsDlgButtonChecked(a.id) + dlg.IsDlgButtonChecked(b.id), 1u) << a.id;
        std::vector<UINT> others;
        for (const auto& c : controls)
            if (c.kind == ControlKind::AutoRadioButton && c.id != a.id && c.id != b.id)
                others.push_back(dlg.IsDlgButtonChecked(c.id));
        const int unchecked = dlg.IsDlgButtonChecked(a.id) ? b.id : a.id;
        dlg.PersonClick(unchecked);
        EXPECT_EQ(dlg.IsDlgButtonChecked(unchecked), BST_CHECKED) << unchecked;
        EXPECT_EQ(dlg.IsDlgButtonChecked(unchecked == a.id ? b.id : a.id), BST_UNCHECKED) << unchecked;
        std::vector<UINT> after;
        for (const auto& c : controls)
            if (c.kind == ControlKind::AutoRadioButton && c.id != a.id && c.id != b.id)
                after.push_back(dlg.IsDlgButtonChecked(c.id));
        EXPECT_EQ(after, others) << "clicking " << unchecked << " changed another group";
    }
    EXPECT_GT(pairs, 0);
}

// The cells form two rows of 32, bit 63 and bit 31 at the left; each cell
// takes one character and has its bit number written beside it.
TEST(MainTemplate, BitCellsFormTwoRowsWithTheirNumbers) {
    std::set<int> cells(kBitCellIds.begin(), kBitCellIds.end());
    EXPECT_EQ(cells.size(), 64u);
    const ControlTemplate* high = Find(kBitCellIds[32]);
    const ControlTemplate* low = Find(kBitCellIds[0]);
    ASSERT_TRUE(high && low);
    EXPECT_LT(high->y, low->y);
    for (int bit = 0; bit < 64; ++bit) {
        const ControlTemplate* cell = Find(kBitCellIds[static_cast<std::size_t>(bit)]);
        ASSERT_NE(cell, nullptr) << bit;
        EXPECT_EQ(cell->kind, ControlKind::Edit);
        EXPECT_EQ(cell->y, bit < 32 ? low->y : high->y) << bit;
        if (bit % 32 != 31) {
            const ControlTemplate* left = Find(kBitCellIds[static_cast<std::size_t>(bit + 1)]);
            EXPECT_LT(left->x + left->width, cell->x + 1) << "bit " << bit + 1 << " overlaps bit " << bit;
        }
        // The label with the cell's number sits in the cell's column.
        const ControlTemplate* label = nullptr;
        for (const auto& c : MainDialogTemplate().controls)
            if (c.kind == ControlKind::Static && c.caption == Widen(std::to_string(bit)) &&
                std::abs(c.x - cell->x) <= 1)
                label = &c;
        EXPECT_NE(label, nullptr) << "no label for bit " << bit;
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
