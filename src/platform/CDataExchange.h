// The data exchange between a dialog's controls and its members.
#pragma once

#include <string>

#include "platform/SharedText.h"
#include "platform/WinTypes.h"

namespace platform {

class CDialogEx;
class CEdit;

class CDataExchange {
public:
    CDataExchange(CDialogEx* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CDialogEx* m_pDlgWnd;
    BOOL m_bSaveAndValidate;  // TRUE: controls into members; FALSE: members into controls
    int m_lastControl = 0;    // the control of the last binding, for DDV_MaxChars
    bool m_failed = false;    // a validation failed: the rest of the exchange is skipped

    // A validation failed: the focus goes to the last control with its text
    // selected, and the exchange stops.
    void Fail();
};

void DDX_Text(CDataExchange* pDX, int id, std::u16string& value);
// The same for a long text: the member and the control share one buffer.
void DDX_Text(CDataExchange* pDX, int id, SharedText& value);
void DDV_MaxChars(CDataExchange* pDX, const std::u16string& value, int maxChars);
void DDX_Control(CDataExchange* pDX, int id, CEdit& control);

}  // namespace platform
