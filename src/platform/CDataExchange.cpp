/*
 * Carries one data exchange. Each DDX_ call records its control as m_lastControl, so the
 * DDV_MaxChars that follows it and Fail both act on that control. Once Fail sets m_failed, every
 * later call returns at once.
 */
#include "platform/CDataExchange.h"

#include <string>

#include "platform/CDialogEx.h"
#include "platform/CEdit.h"
#include "platform/LargeText.h"
#include "platform/WideText.h"

namespace platform {

void CDataExchange::Fail() {
    m_failed = true;
    if (CWnd* c = m_pDlgWnd->GetDlgItem(m_lastControl)) {
        c->SetFocus();
        if (c->IsEdit()) c->SetSel(0, -1);
    }
}

void DDX_Text(CDataExchange* pDX, int id, std::u16string& value) {
    if (pDX->m_failed) return;
    pDX->m_lastControl = id;
    CWnd* c = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!c) return;
    if (pDX->m_bSaveAndValidate) {
        ReserveLarge(value, c->GetWindowText().size());
        value = c->GetWindowText();
    } else if (c->GetWindowText() != value) {
        // Leaves a control that already shows the text alone, selection and all.
        c->SetWindowText(value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, SharedText& value) {
    if (pDX->m_failed) return;
    pDX->m_lastControl = id;
    CWnd* c = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!c) return;
    if (pDX->m_bSaveAndValidate) value = c->WindowText();
    else c->ExchangeWindowText(value);
}

void DDV_MaxChars(CDataExchange* pDX, const std::u16string& value, int maxChars) {
    if (pDX->m_failed) return;
    if (pDX->m_bSaveAndValidate) {
        // Checks the member that the DDX_Text before it has just filled. With maxChars 10, a text
        // of 11 code units brings up the warning and stops the exchange.
        if (static_cast<int>(value.size()) > maxChars) {
            pDX->m_pDlgWnd->MessageBox(
                FormatMessage1(u"输入的字符请不要多于 %1 个。", Widen(std::to_string(maxChars))), {},
                MB_ICONWARNING);
            pDX->Fail();
        }
    } else if (CWnd* c = pDX->m_pDlgWnd->GetDlgItem(pDX->m_lastControl)) {
        c->LimitText(maxChars);
    }
}

void DDX_Control(CDataExchange* pDX, int id, CEdit& control) {
    if (pDX->m_failed) return;
    pDX->m_lastControl = id;
    // Creating the dialog again makes new controls: follow them.
    CWnd* now = pDX->m_pDlgWnd->GetDlgItem(id);
    // Attaches only when the control has changed, so repeated exchanges leave an existing binding
    // as it is.
    if (control.GetControl() != now) control.Attach(now);
}

}  // namespace platform
