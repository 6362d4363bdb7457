// The About box: the program's short manual.
#pragma once

#include "platform/CDialogEx.h"

class CAboutDlg : public platform::CDialogEx {
public:
    CAboutDlg();
};
