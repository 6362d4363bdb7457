// A range of the register's bits, named by the range-start and range-end
// boxes, and the six buttons that work on it.
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

// A range box's number. A pasted minus sign makes it negative; taken as
// unsigned it counts as far above bit 63, so every check refuses it and it
// never addresses a cell.
uint32_t RangeValue(const std::u16string& text) { return static_cast<uint32_t>(platform::wcstol(text, nullptr, 10)); }

// Significant bits of a hex digit; a character that is not one counts as 0.
int DigitBits(char16_t c) {
    int v = 0;
    if (c >= u'0' && c <= u'9') v = c - u'0';
    else if (c >= u'a' && c <= u'f') v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') v = c - u'A' + 10;
    int bits = 0;
    for (; v != 0; v >>= 1) ++bits;
    return bits;
}

}  // namespace

void CBitwrightDlg::OnChangeRangeStart() {
    UpdateData(TRUE);
    const uint32_t first = RangeValue(m_rangeStartText);
    const uint32_t last = RangeValue(m_rangeEndText);
    UpdateData(FALSE);
    if (first > 63) {
        ShowWarning(IDC_RANGE_START, u"起始位置不能大于63！");
    } else if (last < first) {
        ShowWarning(IDC_RANGE_START, u"起始位置必须小于截止位置！");
    } else {
        return;
    }
    CaretToEnd(IDC_RANGE_START);
}

void CBitwrightDlg::OnChangeRangeEnd() {
    UpdateData(TRUE);
    const uint32_t first = RangeValue(m_rangeStartText);
    const uint32_t last = RangeValue(m_rangeEndText);
    // The box holds two characters: its first digit alone is at most 9.
    if (last > 63) m_rangeEndText = m_rangeEndText.substr(0, 1);
    if (last < first) ShowWarning(IDC_RANGE_END, u"截止位置必须大于起始位置！");
    UpdateData(FALSE);
    CaretToEnd(IDC_RANGE_END);
}

bool CBitwrightDlg::ReadButtonRange(EmptyRange rule, uint32_t& first, uint32_t& last) {
    UpdateData(TRUE);
    const bool bothEmpty = m_rangeStartText.empty() && m_rangeEndText.empty();
    switch (rule) {
        case EmptyRange::EachToFullRange:
            // Shown only if the operation goes ahead.
            if (m_rangeStartText.empty()) m_rangeStartText = u"0";
            if (m_rangeEndText.empty()) m_rangeEndText = u"63";
            break;
        case EmptyRange::EndToBitZero:
            if (bothEmpty) {
                m_rangeStartText = u"0";
                m_rangeEndText = u"63";
            }
            if (m_rangeStartText.empty()) m_rangeStartText = u"0";
            if (m_rangeEndText.empty()) m_rangeEndText = u"0";
            UpdateData(FALSE);
            break;
        case EmptyRange::OnlyBothEmpty:
            if (bothEmpty) {
                m_rangeStartText = u"0";
                m_rangeEndText = u"63";
            }
            UpdateData(FALSE);
            break;
    }
    first = RangeValue(m_rangeStartText);
    last = RangeValue(m_rangeEndText);
    // The range-end box keeps itself within 63; testing it here as well
    // keeps every cell index in bounds whatever the box went through.
    if (first <= last && last <= 63) return true;
    ShowWarning(IDC_RANGE_END, u"截止位置必须大于开始位置！");
    return false;
}

std::u16string CBitwrightDlg::RangeBitText(uint32_t first, uint32_t last) const {
    std::u16string bits;
    for (uint32_t bit = last + 1; bit-- > first;) bits += m_bitText[bit];
    return bits;
}

void CBitwrightDlg::EditRange(RangeEdit edit) {
    uint32_t first = 0;
    uint32_t last = 0;
    if (!ReadButtonRange(EmptyRange::EachToFullRange, first, last)) return;
    for (uint32_t bit = first; bit <= last; ++bit) {
        std::u16string& cell = m_bitText[bit];
        switch (edit) {
            case RangeEdit::Invert: cell = cell == u"1" ? u"0" : u"1"; break;
            case RangeEdit::Ones: cell = u"1"; break;
            case RangeEdit::Zeros: cell = u"0"; break;
        }
    }
    BlankLeadingZeros();
    UpdateData(FALSE);
    // The cells' own handler refreshes the boxes only while a cell has the focus.
    GetDlgItem(kBitCellIds[63])->SetFocus();
    OnChangeBitCell();
    GetDlgItem(IDC_RANGE_START)->SetFocus();
    CaretToEnd(IDC_RANGE_START);
}

void CBitwrightDlg::OnInvertBits() { EditRange(RangeEdit::Invert); }

void CBitwrightDlg::OnSetOnes() { EditRange(RangeEdit::Ones); }

void CBitwrightDlg::OnSetZeros() { EditRange(RangeEdit::Zeros); }

void CBitwrightDlg::OnTakeBits() {
    uint32_t first = 0;
    uint32_t last = 0;
    if (!ReadButtonRange(EmptyRange::EndToBitZero, first, last)) return;
    ConvertText(RangeBitText(first, last), TextKind::operandBits, 0, 63);
    UpdateData(FALSE);
}

void CBitwrightDlg::OnPutBits() {
    uint32_t first = 0;
    uint32_t last = 0;
    if (!ReadButtonRange(EmptyRange::OnlyBothEmpty, first, last)) return;
    // The operand's digits count as typed, a leading zero included; only the
    // top digit may lose its unused high bits.
    const int digits = static_cast<int>(m_operandHexText.size()) - 2;
    const int width = static_cast<int>(last - first) + 1;
    const int topDigitRoom = width - 4 * (digits - 1);
    const bool fits = width >= 4 * digits || (topDigitRoom > 0 && topDigitRoom >= DigitBits(m_operandHexText[2]));
    if (!fits) {
        ShowWarning(IDC_OPERAND_HEX, u"数值超过设置的区域！");
        return;
    }
    ConvertText(m_operandHexText, TextKind::rangeHex, first, last);
    GetDlgItem(kBitCellIds[first])->SetFocus();
    OnChangeBitCell();
    GetDlgItem(IDC_OPERAND_HEX)->SetFocus();
    BlankLeadingZeros();
    CaretToEnd(IDC_OPERAND_HEX);
    UpdateData(FALSE);
}

void CBitwrightDlg::OnReverseBits() {
    uint32_t first = 0;
    uint32_t last = 0;
    if (!ReadButtonRange(EmptyRange::EndToBitZero, first, last)) return;
    ConvertText(RangeBitText(first, last), TextKind::reversedRange, first, last);
    GetDlgItem(kBitCellIds[first])->SetFocus();
    OnChangeBitCell();
    GetDlgItem(IDC_HEX)->SetFocus();
    BlankLeadingZeros();
    CaretToEnd(IDC_HEX);
    UpdateData(FALSE);
}
