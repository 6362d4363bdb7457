// The file digests of the main dialog on Windows, where the dialog's open
// shares the file with nobody.
#include <gtest/gtest.h>

#include <memory>

#include "HeldFile.h"
#include "TempFolder.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/RecordingDesktop.h"
#include "platform/SystemError.h"

namespace {

// Through the dialog: a file held open elsewhere gives the message box and
// leaves the box as it was.
TEST(WindowsFileDialogTest, HeldFileGivesOpenFailed) {
    TempFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    TempFolder::Write(dir / "nine", {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    platform::RecordingDesktop desktop;
    platform::SetDesktop(&desktop);
    g_firstPaint = 1;
    auto dialog = std::make_shared<CBitwrightDlg>();
    dialog->Create();
    dialog->Paint();
    dialog->PersonClick(IDC_ENCODING_PANEL);
    for (int button : {IDC_OPEN_MD5_FILE, IDC_OPEN_CRC_FILE}) {
        HeldFile other(dir / "nine");
        ASSERT_TRUE(other.IsOpen());
        desktop.ForgetShown();
        desktop.fileDialogAnswers.push_back(U16(dir / "nine"));
        dialog->PersonClick(button);
        ASSERT_EQ(desktop.messageBoxes.size(), 1u);
        EXPECT_EQ(desktop.messageBoxes[0].text, u"Open file failed!");
        // ERROR_SHARING_VIOLATION, in the system's words.
        EXPECT_EQ(desktop.messageBoxes[0].detail, platform::SystemErrorText(32));
        EXPECT_TRUE(desktop.balloons.empty());
    }
    EXPECT_EQ(dialog->GetDlgItemText(IDC_MD5), u"");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CRC), u"");
    desktop.fileDialogAnswers.push_back(U16(dir / "nine"));
    dialog->PersonClick(IDC_OPEN_CRC_FILE);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CRC), u"CBF43926");
    platform::SetDesktop(nullptr);
}

}  // namespace
