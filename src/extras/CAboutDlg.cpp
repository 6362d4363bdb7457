/*
 * Builds the About box from the resources' dialog template.
 */
#include "extras/CAboutDlg.h"

#include "dialog/Resources.h"

CAboutDlg::CAboutDlg() : CDialogEx(AboutDialogTemplate()) {}
