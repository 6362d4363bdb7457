// Typing the register's value into the hex box or the decimal box.
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "register/NumberText.h"

using namespace platform;

bool CBitwrightDlg::SettleHexBox(int id, std::u16string& member) {
    const std::u16string t = NormaliseHex(member);
    if (t.size() > 18) {
        // More than 16 digits: refuse the edit as an oversized decimal is
        // refused. Taking it back raises the box's handler again with the
        // previous, accepted text, so the views keep the value they had; the
        // box's undo history stays as it was before the keystroke.
        GetDlgItem(id)->RefuseLastEdit();
        CaretToEnd(id);
        ShowWarning(id, u"十六进制不能超过64bit最大值！");
        return false;
    }
    if (t != member) {
        member = t;
        UpdateData(FALSE);
        CaretToEnd(id);
    }
    return true;
}

void CBitwrightDlg::OnChangeHex() {
    UpdateData(TRUE);
    if (!IsFocusOn(IDC_HEX)) return;
    if (m_hexText.size() <= 2) {
        m_decText.clear();
        m_hexText = u"0x";
        for (auto& cell : m_bitText) cell.clear();
        UpdateData(FALSE);
        CaretToEnd(IDC_HEX);
        return;
    }
    if (!SettleHexBox(IDC_HEX, m_hexText)) return;
    ConvertText(m_hexText, TextKind::hex, 0, 63);
}

void CBitwrightDlg::OnChangeDec() {
    if (!IsFocusOn(IDC_DEC)) return;
    UpdateData(TRUE);
    const std::size_t n = m_decText.size();
    if (n == 0) {
        m_hexText = u"0x";
        for (auto& cell : m_bitText) cell.clear();
        UpdateData(FALSE);
        return;
    }
    if (FitsDecimalBox(m_decText)) {
        UpdateData(FALSE);
        ConvertText(m_decText, TextKind::decimal, 0, 63);
        return;
    }
    m_decText.resize(n - 1);
    UpdateData(FALSE);
    ConvertText(m_hexText, TextKind::hex, 0, 63);
    CaretToEnd(IDC_DEC);
    ShowWarning(IDC_DEC, u"十进制不能超过64bit最大值！");
}
