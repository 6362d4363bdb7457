// The register combined with the operand: logic and unsigned 64-bit
// arithmetic, each refusal leaving the register as it was.
#include <limits>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"

using namespace platform;

namespace {

// Upper bound for the overflow checks, which compare against it before any operation can wrap.
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

uint32_t High(uint64_t v) { return static_cast<uint32_t>(v >> 32); }
uint32_t Low(uint64_t v) { return static_cast<uint32_t>(v); }

}  // namespace

// Both values come from the hex boxes only; the decimal boxes are views.
void CBitwrightDlg::LoadOperands(uint64_t& reg, uint64_t& operand) {
    // Pulls the boxes' text into the members before they are parsed.
    UpdateData(TRUE);
    uint32_t lo = 0;
    uint32_t hi = 0;
    // ParseHexValue splits the text into a high and a low 32-bit half, which are joined into one
    // value on the next line.
    ParseHexValue(m_hexText, lo, hi);
    reg = (uint64_t{hi} << 32) | lo;
    ParseHexValue(m_operandHexText, lo, hi);
    operand = (uint64_t{hi} << 32) | lo;
}

void CBitwrightDlg::ShowResult(uint64_t value) {
    // The result is split back into the two halves that ShowValue takes.
    ShowValue(IDC_HEX, High(value), Low(value), 0, 63);
    // The hex box's handler converts only while the box has the focus.
    GetDlgItem(IDC_HEX)->SetFocus();
    // Called after the focus moves, so that the decimal box and the rest are refreshed from the
    // new hex text.
    OnChangeHex();
    CaretToEnd(IDC_HEX);
    BlankLeadingZeros();
    UpdateData(FALSE);
}

void CBitwrightDlg::RefuseOperation(const std::u16string& text) {
    ShowWarning(IDC_OPERAND_HEX, text);
    CaretToEnd(IDC_OPERAND_HEX);
}

void CBitwrightDlg::OnAnd() {
    uint64_t reg = 0;
    uint64_t operand = 0;
    LoadOperands(reg, operand);
    ShowResult(reg & operand);
}

void CBitwrightDlg::OnOr() {
    uint64_t reg = 0;
    uint64_t operand = 0;
    LoadOperands(reg, operand);
    ShowResult(reg | operand);
}

void CBitwrightDlg::OnXor() {
    uint64_t reg = 0;
    uint64_t operand = 0;
    LoadOperands(reg, operand);
    ShowResult(reg ^ operand);
}

void CBitwrightDlg::OnAdd() {
    uint64_t reg = 0;
    uint64_t operand = 0;
    LoadOperands(reg, operand);
    // Checks for overflow without performing the addition: with reg = kMax - 1 and operand = 2, 2
    // > 1 is true, so the sum is refused.
    if (operand > kMax - reg) {
        GetDlgItem(IDC_OPERAND_HEX)->SetFocus();
        // A refusal returns before ShowResult, so the register box keeps its old value.
        return RefuseOperation(u"数值之和溢出！");
    }
    ShowResult(reg + operand);
}

void CBitwrightDlg::OnSubtract() {
    uint64_t reg = 0;
    uint64_t operand = 0;
    LoadOperands(reg, operand);
    // Unsigned subtraction would wrap, so a negative difference is refused rather than computed.
    if (reg < operand) {
        GetDlgItem(IDC_OPERAND_HEX)->SetFocus();
        return RefuseOperation(u"减数大于被减数！");
    }
    ShowResult(reg - operand);
}

void CBitwrightDlg::OnMultiply() {
    uint64_t reg = 0;
    uint64_t operand = 0;
    LoadOperands(reg, operand);
    // The reg != 0 test keeps kMax / reg from dividing by zero. With reg = 2^32, kMax / reg is
    // 2^32 - 1, so any operand of 2^32 or more is refused.
    if (reg != 0 && operand > kMax / reg) {
        UpdateData(FALSE);
        return RefuseOperation(u"数据溢出，超过64bits最大值！");
    }
    ShowResult(reg * operand);
}

void CBitwrightDlg::Divide(bool remainder) {
    uint64_t reg = 0;
    uint64_t operand = 0;
    LoadOperands(reg, operand);
    if (operand == 0) {
        UpdateData(FALSE);
        return RefuseOperation(u"被除数不能为0！");
    }
    // Both the quotient and the remainder are handled here, which is why the zero check is shared.
    ShowResult(remainder ? reg % operand : reg / operand);
}

void CBitwrightDlg::OnDivide() { Divide(false); }

void CBitwrightDlg::OnRemainder() { Divide(true); }
