// Keyboard and mouse filtering of the dialog (arrow keys drive the bit
// cells) and the "Clear" button.
#include <algorithm>
#include <array>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"

using namespace platform;

namespace {

// The controls "Clear" empties, in this order.
constexpr std::array<int, 72> kClearIds = [] {
    std::array<int, 72> ids{};
    std::size_t n = 0;
    for (int id = 1000; id <= 1037; ++id) ids[n++] = id;  // bits 31..0, the boxes 1032..1036, bit 63
    for (int id = 1039; id <= 1070; ++id) ids[n++] = id;  // bits 62..32, the range end
    ids[n++] = IDC_RANGE_START;
    ids[n++] = IDC_TEXT;
    return ids;
}();

// The boxes in which the arrow keys move the caret.
bool IsCaretBox(int id) {
    return id == IDC_TEXT || id == IDC_HEX || id == IDC_DEC || id == IDC_OPERAND_HEX || id == IDC_OPERAND_DEC;
}

}  // namespace

bool CBitwrightDlg::IsBitCellFocused() { return BitIndexOfCell(GetFocusId()) >= 0; }

int CBitwrightDlg::BitIndexOfCell(int id) {
    const auto it = std::find(kBitCellIds.begin(), kBitCellIds.end(), id);
    return it == kBitCellIds.end() ? -1 : static_cast<int>(it - kBitCellIds.begin());
}

BOOL CBitwrightDlg::PreTranslateMessage(const MSG& msg) {
    const int focus = GetFocusId();
    const int bit = BitIndexOfCell(focus);
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) return TRUE;

    if (msg.message == WM_LBUTTONUP) {
        UpdateData(TRUE);
        if (IsBitCellFocused()) SelectAll(GetFocusId());
        if (IsFocusOn(IDC_DEC) && m_decText == u"Overflow") {
            m_decText.clear();
            UpdateData(FALSE);
        }
        if (IsFocusOn(IDC_OPERAND_DEC) && m_operandDecText == u"Overflow") {
            m_operandDecText.clear();
            UpdateData(FALSE);
        }
        return CDialogEx::PreTranslateMessage(msg);
    }
    if (msg.message != WM_KEYDOWN) return CDialogEx::PreTranslateMessage(msg);

    if (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT) {
        UpdateData(TRUE);
        if (IsCaretBox(focus)) return CDialogEx::PreTranslateMessage(msg);
        int next = 0;
        if (bit >= 0 && msg.wParam == VK_LEFT) next = bit == 63 ? 0 : bit + 1;
        if (bit >= 0 && msg.wParam == VK_RIGHT) next = bit == 0 ? 63 : bit - 1;
        const int cell = kBitCellIds[static_cast<std::size_t>(next)];
        GetDlgItem(cell)->SetFocus();
        SelectAll(cell);
        return TRUE;
    }
    if (msg.wParam == VK_UP || msg.wParam == VK_DOWN) {
        UpdateData(TRUE);
        if (IsCaretBox(focus)) return CDialogEx::PreTranslateMessage(msg);
        if (bit >= 0) {
            m_bitText[static_cast<std::size_t>(bit)] = msg.wParam == VK_UP ? u"1" : u"0";
            UpdateData(FALSE);
            OnChangeBitCell();
            return TRUE;
        }
        // From outside the register the key only enters it, as Left and
        // Right do: it writes nothing, so the views keep one value.
        const int cell = kBitCellIds[0];
        GetDlgItem(cell)->SetFocus();
        SelectAll(cell);
        return TRUE;
    }
    if (msg.wParam == 'A' && msg.ctrl) {
        SelectAll(focus);
        return TRUE;
    }
    return CDialogEx::PreTranslateMessage(msg);
}

void CBitwrightDlg::OnClear() {
    // The change handlers of the shift-count and range boxes run nested and
    // load every member, so the members hold the emptied texts afterwards.
    for (int id : kClearIds) GetDlgItem(id)->SetWindowText(u"");
    m_hexText = u"0x0";
    m_operandHexText = u"0x0";
    m_decText = u"0";
    m_operandDecText = u"0";
    m_plainText.clear();
    m_unicodeText.clear();
    m_ansiText.clear();
    m_md5Text.clear();
    m_utf8Text.clear();
    m_crcText.clear();
    UpdateData(FALSE);
    GetDlgItem(IDC_HEX)->SetFocus();
    CaretToEnd(IDC_HEX);
}
