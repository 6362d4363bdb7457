// What the main dialog asks the front end to paint behind its controls: the
// cells and the decimal boxes coloured by their texts, the background picture
// behind the radio buttons, the check box, the "ASCII" button and the labels,
// and the desktop's own look everywhere else.
#include <gtest/gtest.h>

#include "FreshDialog.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"

using namespace platform;

namespace {

constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;

class ControlLookTest : public ::testing::Test {
protected:
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
};

TEST_F(ControlLookTest, CellsAreGreyExactlyWhileTheyHoldOne) {
    const int cell = kBitCellIds[5];
    EXPECT_EQ(dlg.ControlBackground(cell), kWhite);  // blank
    dlg.PersonClick(cell);
    dlg.PersonKey(VK_UP);
    EXPECT_EQ(dlg.GetDlgItemText(cell), u"1");
    EXPECT_EQ(dlg.ControlBackground(cell), kGrey);
    EXPECT_EQ(dlg.ControlBackground(kBitCellIds[4]), kWhite);  // "0"
    dlg.PersonKey(VK_DOWN);
    EXPECT_EQ(dlg.ControlBackground(cell), kWhite);
}

TEST_F(ControlLookTest, DecimalBoxesAreGreyForTheOverflowMarkerAndStandardOtherwise) {
    for (int id : {IDC_DEC, IDC_OPERAND_DEC}) {
        dlg.PersonClick(id);
        dlg.PersonKey('A', true);
        dlg.PersonPaste(u"Overflow");
        ASSERT_EQ(dlg.GetDlgItemText(id), u"Overflow") << id;
        EXPECT_EQ(dlg.ControlBackground(id), kGrey) << id;
        dlg.PersonKey('A', true);
        dlg.PersonType(u'7');
        EXPECT_EQ(dlg.ControlBackground(id), CDialogEx::kDefaultColour) << id;
    }
}

TEST_F(ControlLookTest, PictureShowsBehindTheTransparentLookControlsOnly) {
    const int picture[] = {IDC_ENCODING_PANEL, IDC_ASCII, 1164, 1165, 1166, 1167, 1172, 1174, 1175,
                           1179, 1180, 1183, 1184, 1187, 1188, 1200, 1201};
    for (int id : picture) EXPECT_EQ(dlg.ControlBackground(id), CDialogEx::kPictureBackground) << id;
    for (int id : {IDC_CALC, IDC_CLEAR, IDC_HELP_BUTTON, IDC_ADD, IDC_HEX, IDC_TEXT})
        EXPECT_EQ(dlg.ControlBackground(id), CDialogEx::kDefaultColour) << id;
    // Every radio button and check box of the window is one of them.
    for (const auto& c : dlg.Controls()) {
        if (c->Kind() == ControlKind::AutoRadioButton || c->Kind() == ControlKind::AutoCheckBox) {
            EXPECT_EQ(dlg.ControlBackground(c->GetDlgCtrlID()), CDialogEx::kPictureBackground) << c->GetDlgCtrlID();
        }
    }
    // Labels and group captions are drawn on the picture.
    EXPECT_EQ(dlg.ControlBackground(1112), CDialogEx::kPictureBackground);  // "0"
    EXPECT_EQ(dlg.ControlBackground(IDC_ENCODING_GROUP), CDialogEx::kPictureBackground);
}

}  // namespace
