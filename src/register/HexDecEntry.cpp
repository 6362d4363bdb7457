// Typing the register's value into the hex box or the decimal box.
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"

using namespace platform;

namespace {

constexpr std::u16string_view kMaxDecimal = u"18446744073709551615";

bool IsLowerHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

// "0x" in front, a doubled prefix removed, cut at the first character that
// is not a hex digit, lower case.
std::u16string NormaliseHex(std::u16string t) {
    if (t.compare(0, 2, u"0x") != 0) t.insert(0, u"0x");
    if (t.compare(0, 4, u"0x0x") == 0) t.erase(0, 2);
    std::size_t i = 2;
    while (i < t.size() && IsLowerHexDigit(t[i])) ++i;
    t.resize(i);
    for (auto& c : t)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return t;
}

}  // namespace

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
    const std::u16string t = NormaliseHex(m_hexText);
    if (t.size() > 18) {
        // More than 16 digits: refuse the edit as an oversized decimal is
        // refused. Undoing it raises this handler again with the previous,
        // accepted text, so all three views keep the value they had.
        GetDlgItem(IDC_HEX)->Undo();
        CaretToEnd(IDC_HEX);
        ShowWarning(IDC_HEX, u"十六进制不能超过64bit最大值！");
        return;
    }
    if (t != m_hexText) {
        m_hexText = t;
        UpdateData(FALSE);
        CaretToEnd(IDC_HEX);
    }
    ConvertText(m_hexText, 1, 0, 63);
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
    if (n <= 19 || (n == 20 && m_decText <= kMaxDecimal)) {
        UpdateData(FALSE);
        ConvertText(m_decText, 2, 0, 63);
        return;
    }
    m_decText.resize(n - 1);
    UpdateData(FALSE);
    ConvertText(m_hexText, 1, 0, 63);
    CaretToEnd(IDC_DEC);
    ShowWarning(IDC_DEC, u"十进制不能超过64bit最大值！");
}
