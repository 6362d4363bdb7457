// The tool-row buttons that open something outside the register: the About
// box, the ASCII chart and the desktop's calculator.
#include "dialog/CBitwrightDlg.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "platform/Desktop.h"

void CBitwrightDlg::OnShowAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CBitwrightDlg::OnShowAscii() {
    BitwrightAscii chart;
    chart.DoModal();
}

void CBitwrightDlg::OnStartCalculator() {
    // The calculator runs on its own; whether one could be started is not
    // the dialog's business.
    platform::GetDesktop().StartCalculator();
}
