// The register's three views (bit cells, hex box, decimal box) and the
// routines that parse one view and rewrite the others.
#include <algorithm>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

// The C library's reads, as the register has always used them: 32-bit
// saturating per half, or 64-bit saturating for the whole value.
uint32_t Parse32(std::u16string_view s, int base) { return platform::wcstoul(s, nullptr, base); }
uint64_t Parse64(std::u16string_view s, int base) { return platform::_wcstoui64(s, nullptr, base); }

// Hex digits of x without leading zeros; 1 for zero.
uint32_t HexDigits(uint32_t x) {
    uint32_t d = 1;
    while (x >>= 4) ++d;
    return d;
}

// With a high half, the low half is padded to eight digits so the two join: hi 0x1 and lo 0xff
// give "0x1000000ff"; otherwise lo stands alone, as "0xff".
std::u16string HexText(uint32_t hi, uint32_t lo) { return hi ? Format("0x%x%08x", hi, lo) : Format("0x%x", lo); }

}  // namespace

// Writes hi:lo into the view that target names: the bit cells for kRangeCells and kAllCells,
// otherwise the hex or decimal box. The closing UpdateData(TRUE) then FALSE reads the written
// texts into the members and shows them again.
void CBitwrightDlg::ShowValue(uint32_t target, uint32_t hi, uint32_t lo, uint32_t first, uint32_t last) {
    UpdateData(FALSE);
    const uint64_t value = (uint64_t{hi} << 32) | lo;
    auto writeCell = [this](uint32_t bit, bool one) { SetDlgItemText(kBitCellIds[bit], one ? u"1" : u"0"); };
    switch (target) {
        case kRangeCells:
            // Bit i of the value goes to cell first + i: first 4, last 7 and value 0b0110 write 0,
            // 1, 1, 0 to cells 4 to 7.
            for (uint32_t i = 0; i <= last - first; ++i) writeCell(first + i, (value >> i) & 1);
            break;
        case IDC_HEX:
        case IDC_OPERAND_HEX: SetDlgItemText(static_cast<int>(target), HexText(hi, lo)); break;
        case IDC_DEC:
        case IDC_OPERAND_DEC:
            SetDlgItemText(static_cast<int>(target), Format("%llu", static_cast<unsigned long long>(value)));
            break;
        case kAllCells:
            if (hi != 0) {
                // Above bit 31 only hi's significant hex digits are written: hi 0x1 fills cells 32
                // to 35 and leaves the higher cells as they were.
                for (uint32_t i = 0; i < 4 * HexDigits(hi); ++i) writeCell(32 + i, (hi >> i) & 1);
                for (uint32_t i = 0; i < 32; ++i) writeCell(i, (lo >> i) & 1);
            } else {
                // lo 0x1ff has three hex digits, so cells 0 to 11 are written; zero still writes
                // cells 0 to 3.
                for (uint32_t i = 0; i < 4 * HexDigits(lo); ++i) writeCell(i, (lo >> i) & 1);
            }
            break;
        default: break;
    }
    UpdateData(TRUE);
    UpdateData(FALSE);
}

// Says whether text holds more than 32 bits: more than 32 binary digits, or more than "0x" plus 8
// hex digits. Ten decimal digits compare as text against the 32-bit maximum, which works because
// the lengths match.
bool CBitwrightDlg::NeedsHighPart(const std::u16string& text, TextKind kind) {
    const std::size_t n = text.size();
    switch (kind) {
        case TextKind::operandBits:
        case TextKind::registerBits: return n > 32;
        case TextKind::hex:
        case TextKind::rangeHex: return n > 10;
        case TextKind::decimal: return n > 10 || (n == 10 && text > u"4294967295");
        default: return false;
    }
}

void CBitwrightDlg::ConvertText(std::u16string text, TextKind kind, uint32_t first, uint32_t last) {
    const bool high = NeedsHighPart(text, kind);
    const std::u16string_view t = text;
    const std::size_t n = t.size();
    uint32_t hi = 0;
    uint32_t lo = 0;
    switch (kind) {
        case TextKind::operandBits:
        case TextKind::registerBits:
            if (high) {
                hi = Parse32(t.substr(0, n - 32), 2);
                lo = Parse32(t.substr(n - 32), 2);
            } else {
                lo = Parse32(t, 2);
            }
            if (kind == TextKind::operandBits) {
                ShowValue(IDC_OPERAND_HEX, hi, lo, 0, 63);
                ShowValue(IDC_OPERAND_DEC, hi, lo, 0, 63);
            } else {
                ShowValue(IDC_DEC, hi, lo, 0, 63);
                ShowValue(IDC_HEX, hi, lo, 0, 63);
            }
            break;
        case TextKind::hex:
        case TextKind::rangeHex: {
            // The high part keeps the "0x" prefix, which a base-16 read accepts: "0x123456789"
            // gives hi 1 from "0x1" and lo from "23456789".
            if (high) hi = Parse32(t.substr(0, n - 8), 16);
            const std::u16string_view digits = n > 2 ? t.substr(2) : std::u16string_view();
            lo = Parse32(digits.substr(digits.size() > 8 ? digits.size() - 8 : 0), 16);
            if (kind == TextKind::rangeHex) {
                ShowValue(kRangeCells, hi, lo, first, last);
            } else {
                // Cells are blanked first because the kAllCells write touches only the value's
                // significant digits.
                for (auto& cell : m_bitText) cell.clear();
                ShowValue(kAllCells, hi, lo, 0, 63);
                ShowValue(IDC_DEC, hi, lo, 0, 63);
            }
            break;
        }
        case TextKind::decimal: {
            const uint64_t v = Parse64(t, 10);
            for (auto& cell : m_bitText) cell.clear();
            ShowValue(kAllCells, static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v), 0, 63);
            ShowValue(IDC_HEX, static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v), 0, 63);
            break;
        }
        case TextKind::reversedRange: {
            // Bit i of the text's value moves to bit k - i: first 0, last 3 and "0001" give
            // 0b1000.
            const uint64_t w = Parse64(t, 2);
            const uint32_t k = last - first;
            uint64_t r = 0;
            for (uint32_t i = 0; i <= k; ++i)
                if ((w >> i) & 1) r |= uint64_t{1} << (k - i);
            ShowValue(kRangeCells, static_cast<uint32_t>(r >> 32), static_cast<uint32_t>(r), first, last);
            break;
        }
        default: break;
    }
}

void CBitwrightDlg::OnChangeBitCell() {
    CWnd* focus = GetFocus();
    if (!focus || BitIndexOfCell(focus->GetDlgCtrlID()) < 0) return;
    const int cell = focus->GetDlgCtrlID();
    const std::u16string typed = focus->GetWindowText();
    if (typed == u"1" || typed == u"0" || typed.empty()) UpdateData(TRUE);
    // Puts back the previous text of a cell that got anything but a digit.
    UpdateData(FALSE);

    std::u16string bits;
    // Walks from cell 63 down. Blank cells above the highest filled one are skipped, and lower
    // blanks become "0" in the members: only cell 5 set to "1" gives "100000".
    for (int i = 63; i >= 0; --i) {
        auto& t = m_bitText[static_cast<std::size_t>(i)];
        if (t.empty() && bits.empty()) continue;
        if (t.empty()) t = u"0";
        bits += t;
    }
    UpdateData(FALSE);
    ConvertText(bits, TextKind::registerBits, 0, 63);
    SelectAll(cell);
}

// Blanks "0" cells from the top down to the first other text. Cell 0 is never blanked, so a zero
// value still shows one "0".
void CBitwrightDlg::BlankLeadingZeros() {
    for (int i = 63; i >= 0; --i) {
        auto& t = m_bitText[static_cast<std::size_t>(i)];
        if (!t.empty() && t != u"0") return;
        if (i == 0) return;
        t.clear();
    }
}
