// Logical shifts of the whole register by the count in the shift-count box.
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

// Taken as unsigned, so that a pasted minus sign counts as too large.
uint32_t ShiftCount(const std::u16string& text) { return static_cast<uint32_t>(platform::wcstol(text, nullptr, 10)); }

}  // namespace

void CBitwrightDlg::OnChangeShiftCount() {
    UpdateData(TRUE);
    // The box holds two characters, so one removal is always enough: 64..99
    // keep their first digit and a minus sign left alone reads 0.
    if (ShiftCount(m_shiftText) > 63) m_shiftText.pop_back();
    UpdateData(FALSE);
    CaretToEnd(IDC_SHIFT_COUNT);
}

void CBitwrightDlg::ShiftCells(bool towardsHighBits) {
    UpdateData(TRUE);
    const uint32_t n = ShiftCount(m_shiftText);
    // The box keeps its count within 63; the bound also keeps the cells in range.
    if (n == 0 || n > 63) return;
    // Cell texts move as they are: a shift adds no leading zeros and blanks none.
    if (towardsHighBits) {
        for (uint32_t bit = 63; bit >= n; --bit) m_bitText[bit] = m_bitText[bit - n];
        for (uint32_t bit = 0; bit < n; ++bit) m_bitText[bit] = u"0";
    } else {
        for (uint32_t bit = 0; bit + n <= 63; ++bit) m_bitText[bit] = m_bitText[bit + n];
        for (uint32_t bit = 64 - n; bit <= 63; ++bit) m_bitText[bit].clear();
    }
    UpdateData(FALSE);
    GetDlgItem(kBitCellIds[63])->SetFocus();
    OnChangeBitCell();
    GetDlgItem(IDC_SHIFT_COUNT)->SetFocus();
    CaretToEnd(IDC_SHIFT_COUNT);
}

void CBitwrightDlg::OnShiftLeft() { ShiftCells(true); }

void CBitwrightDlg::OnShiftRight() { ShiftCells(false); }
