// Subclassed controls follow the dialog when it is created again.
#include <gtest/gtest.h>

#include "FreshDialog.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/RecordingDesktop.h"

using namespace platform;

// Creation is run once more on the dialog, and its subclassed members, the decimal box and the
// first bit cell, must now point at the controls of this latest creation.
TEST(DataExchange, ControlsAttachToTheLatestCreation) {
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
    dlg.Create();
    EXPECT_EQ(dlg.m_decEdit.GetControl(), dlg.GetDlgItem(IDC_DEC));
    EXPECT_EQ(dlg.m_bitCell[0].GetControl(), dlg.GetDlgItem(kBitCellIds[0]));
}

// With the desktop cleared, asking for it must stop the process with a message containing "before
// one was set".
TEST(DesktopDeathTest, AskingWithoutADesktopStops) {
    SetDesktop(nullptr);
    EXPECT_DEATH(GetDesktop(), "before one was set");
}
