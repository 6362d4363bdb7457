// Data width and byte order of the register: each 32-bit half is rearranged
// by units of 32, 16, 4 or 1 bits.
#include <utility>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"

using namespace platform;

// Each unit handler checks its own radio button and unchecks the other three, so one width stays
// selected; none of them converts the register.
void CBitwrightDlg::OnUnit4() {
    CheckDlgButton(IDC_UNIT32, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT16, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT1, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT4, BST_CHECKED);
}

void CBitwrightDlg::OnUnit1() {
    CheckDlgButton(IDC_UNIT32, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT16, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT1, BST_CHECKED);
    CheckDlgButton(IDC_UNIT4, BST_UNCHECKED);
}

void CBitwrightDlg::OnUnit16() {
    CheckDlgButton(IDC_UNIT32, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT16, BST_CHECKED);
    CheckDlgButton(IDC_UNIT1, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT4, BST_UNCHECKED);
}

void CBitwrightDlg::OnUnit32() {
    CheckDlgButton(IDC_UNIT32, BST_CHECKED);
    CheckDlgButton(IDC_UNIT16, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT1, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT4, BST_UNCHECKED);
}

namespace {

// Reads the width back from the buttons and falls back to 1-bit units when 32, 16 and 4 are all
// unchecked.
int SelectedUnitWidth(const CBitwrightDlg& dlg) {
    if (dlg.IsDlgButtonChecked(IDC_UNIT32) == BST_CHECKED) return 32;
    if (dlg.IsDlgButtonChecked(IDC_UNIT16) == BST_CHECKED) return 16;
    if (dlg.IsDlgButtonChecked(IDC_UNIT4) == BST_CHECKED) return 4;
    return 1;
}

}  // namespace

void CBitwrightDlg::OnLittleEndian() {
    // Returns when the button's checked state already equals the stored flag, so the register is
    // reversed only when the order changes.
    if (static_cast<int32_t>(IsDlgButtonChecked(IDC_LITTLE_ENDIAN)) == m_littleEndian) return;
    CheckDlgButton(IDC_BIG_ENDIAN, BST_UNCHECKED);
    CheckDlgButton(IDC_LITTLE_ENDIAN, BST_CHECKED);
    // Both directions use the same conversion, because every swap undoes itself.
    ConvertByteOrder(SelectedUnitWidth(*this));
    GetDlgItem(IDC_LITTLE_ENDIAN)->SetFocus();
    m_littleEndian = 1;
    m_bigEndian = 0;
}

void CBitwrightDlg::OnBigEndian() {
    if (static_cast<int32_t>(IsDlgButtonChecked(IDC_BIG_ENDIAN)) == m_bigEndian) return;
    CheckDlgButton(IDC_LITTLE_ENDIAN, BST_UNCHECKED);
    CheckDlgButton(IDC_BIG_ENDIAN, BST_CHECKED);
    ConvertByteOrder(SelectedUnitWidth(*this));
    GetDlgItem(IDC_BIG_ENDIAN)->SetFocus();
    m_littleEndian = 0;
    m_bigEndian = 1;
}

// Swaps n adjacent cells, walking down from index a and index b together.
void CBitwrightDlg::SwapBitCells(int a, int b, int n) {
    for (int i = 0; i < n; ++i) std::swap(m_bitText[static_cast<std::size_t>(a - i)], m_bitText[static_cast<std::size_t>(b - i)]);
}

void CBitwrightDlg::ConvertByteOrder(int unitWidth) {
    switch (unitWidth) {
        // Bytes are reversed within each 32-bit half; in the low half, bits 31..24 trade with 7..0
        // and bits 23..16 trade with 15..8.
        case 32:
            SwapBitCells(31, 7, 8);
            SwapBitCells(23, 15, 8);
            SwapBitCells(63, 39, 8);
            SwapBitCells(55, 47, 8);
            break;
        // In each 16-bit unit the two bytes trade places, for example bits 15..8 with bits 7..0.
        case 16:
            SwapBitCells(15, 7, 8);
            SwapBitCells(31, 23, 8);
            SwapBitCells(47, 39, 8);
            SwapBitCells(63, 55, 8);
            break;
        // The eight nibbles of each half are reversed: k=0 swaps bits 31..28 with 3..0, and k=3
        // swaps 19..16 with 15..12.
        case 4:
            for (int k = 0; k < 4; ++k) {
                SwapBitCells(31 - 4 * k, 3 + 4 * k, 4);
                SwapBitCells(63 - 4 * k, 35 + 4 * k, 4);
            }
            break;
        // Each half is mirrored bit by bit, bit 0 with 31 and bit 32 with 63, so sixteen swaps
        // cover a half.
        default:
            for (int i = 0; i < 16; ++i) {
                SwapBitCells(31 - i, i, 1);
                SwapBitCells(63 - i, 32 + i, 1);
            }
            break;
    }
    // Once the cells are tidied and shown, focus moves to the first cell and the bit-cell change
    // handler runs on the new contents.
    BlankLeadingZeros();
    UpdateData(FALSE);
    GetDlgItem(kBitCellIds[0])->SetFocus();
    OnChangeBitCell();
}
