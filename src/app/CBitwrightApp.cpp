/*
 * Defines the one application object, which runs the main dialog.
 */
#include "app/CBitwrightApp.h"

#include "dialog/CBitwrightDlg.h"

CBitwrightApp theApp;

platform::BOOL CBitwrightApp::InitInstance() {
    CBitwrightDlg dlg;
    dlg.DoModal();
    return platform::FALSE;
}
