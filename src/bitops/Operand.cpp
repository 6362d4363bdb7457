// The operand: typed in hex or in decimal, each box following the other.
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "register/NumberText.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

std::u16string OperandHexOfDecimal(const std::u16string& dec) {
    return Format("0x%llx", static_cast<unsigned long long>(platform::_wcstoui64(dec, nullptr, 10)));
}

}  // namespace

void CBitwrightDlg::ParseHexValue(std::u16string text, uint32_t& lo, uint32_t& hi) {
    const std::u16string_view t = text;
    if (t.size() > 10) {
        hi = platform::wcstoul(t.substr(0, t.size() - 8), nullptr, 16);
        lo = platform::wcstoul(t.substr(t.size() - 8), nullptr, 16);
    } else {
        hi = 0;
        lo = platform::wcstoul(t.size() > 2 ? t.substr(2) : std::u16string_view(), nullptr, 16);
    }
}

void CBitwrightDlg::OnChangeOperandHex() {
    UpdateData(TRUE);
    // Texts written by the program while another control has the focus are
    // taken as they are.
    if (!IsFocusOn(IDC_OPERAND_HEX)) return;
    if (m_operandHexText.size() <= 2) {
        m_operandDecText.clear();
        m_operandHexText = u"0x";
        UpdateData(FALSE);
        CaretToEnd(IDC_OPERAND_HEX);
        return;
    }
    if (!SettleHexBox(IDC_OPERAND_HEX, m_operandHexText)) return;
    m_operandDecText =
        Format("%llu", static_cast<unsigned long long>(platform::_wcstoui64(m_operandHexText, nullptr, 16)));
    UpdateData(FALSE);
}

void CBitwrightDlg::OnChangeOperandDec() {
    if (!IsFocusOn(IDC_OPERAND_DEC)) return;
    UpdateData(TRUE);
    const std::size_t n = m_operandDecText.size();
    if (n == 0) {
        m_operandHexText = u"0x";
        UpdateData(FALSE);
        return;
    }
    if (FitsDecimalBox(m_operandDecText)) {
        m_operandHexText = OperandHexOfDecimal(m_operandDecText);
        UpdateData(FALSE);
        return;
    }
    m_operandDecText.resize(n - 1);
    // The hex box follows the shortened number too, so that the operations,
    // which read only the hex box, use the operand the decimal box shows.
    m_operandHexText = OperandHexOfDecimal(m_operandDecText);
    UpdateData(FALSE);
    CaretToEnd(IDC_OPERAND_DEC);
    ShowWarning(IDC_OPERAND_DEC, u"十进制不能超过64bit最大值！");
}
