// A refused bit operation shows exactly one warning balloon, in its place,
// and leaves the register's views as they were. The scenarios check which
// balloon appears; here it is counted, and its title and icon are checked.
#include <gtest/gtest.h>

#include <string>

#include "FreshDialog.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

// One refused click. The register and operand are filled first, then the range boxes. The button
// is then clicked, and the last two fields give the control the balloon should point at and its
// text. The name becomes the test's name.
struct Refusal {
    const char* name;
    const char16_t* hex;      // register
    const char16_t* operand;  // operand hex box
    const char16_t* start;    // range-start box, pasted
    const char16_t* end;      // range-end box, pasted
    int button;
    int balloonOn;
    const char16_t* message;
};

// Worked cases: 0xffffffffffffffff plus 1 overflows 64 bits, and 0x100000000 squared is 2^64. 0x1f
// has five significant bits, more than bits 0 to 3 can hold. The lone "0x" operand reads 0, so the
// remainder is refused as a division by zero.
const Refusal kRefusals[] = {
    {"InvertStartAboveEnd", u"0xff", u"0x5", u"5", u"3", IDC_INVERT, IDC_RANGE_END, u"截止位置必须大于开始位置！"},
    {"SetOnesStartAbove63", u"0xff", u"0x5", u"80", u"", IDC_SET_ONES, IDC_RANGE_END, u"截止位置必须大于开始位置！"},
    {"SetZerosNegativeStart", u"0xff", u"0x5", u"-5", u"9", IDC_SET_ZEROS, IDC_RANGE_END,
     u"截止位置必须大于开始位置！"},
    {"TakeNegativeStart", u"0xff", u"0x5", u"-5", u"9", IDC_TAKE_BITS, IDC_RANGE_END, u"截止位置必须大于开始位置！"},
    {"PutNegativeStart", u"0xff", u"0x5", u"-5", u"9", IDC_PUT_BITS, IDC_RANGE_END, u"截止位置必须大于开始位置！"},
    {"ReverseNegativeStart", u"0xff", u"0x5", u"-5", u"9", IDC_REVERSE, IDC_RANGE_END, u"截止位置必须大于开始位置！"},
    {"ReverseEmptyEnd", u"0xff", u"0x5", u"4", u"", IDC_REVERSE, IDC_RANGE_END, u"截止位置必须大于开始位置！"},
    {"PutDoesNotFit", u"0xff", u"0x1f", u"0", u"3", IDC_PUT_BITS, IDC_OPERAND_HEX, u"数值超过设置的区域！"},
    {"AddOverflow", u"0xffffffffffffffff", u"0x1", u"", u"", IDC_ADD, IDC_OPERAND_HEX, u"数值之和溢出！"},
    {"SubtractGreater", u"0x1", u"0x2", u"", u"", IDC_SUBTRACT, IDC_OPERAND_HEX, u"减数大于被减数！"},
    {"MultiplyOverflow", u"0x100000000", u"0x100000000", u"", u"", IDC_MULTIPLY, IDC_OPERAND_HEX,
     u"数据溢出，超过64bits最大值！"},
    {"DivideByZero", u"0x7", u"0x0", u"", u"", IDC_DIVIDE, IDC_OPERAND_HEX, u"被除数不能为0！"},
    {"RemainderOfEmptyOperand", u"0x7", u"0x", u"", u"", IDC_REMAINDER, IDC_OPERAND_HEX, u"被除数不能为0！"},
};

class Dialog : public FreshDialog {
public:

    // Selects from 0 to -1, the whole text in the edit-control convention, and pastes over it. An
    // empty text is reached by deleting the selection with Backspace instead.
    void Replace(int id, const std::u16string& text) {
        dlg.PersonSelect(id, 0, -1);
        if (text.empty()) {
            dlg.PersonKey(VK_BACK);
        } else {
            dlg.PersonPaste(text);
        }
    }
    // Cells (bit 63 first, "." for blank), hex box and decimal box.
    std::u16string Register() const {
        std::u16string views;
        for (int bit = 63; bit >= 0; --bit) {
            const auto t = dlg.GetDlgItemText(kBitCellIds[static_cast<std::size_t>(bit)]);
            views += t.empty() ? u"." : t;
        }
        return views + u" " + dlg.GetDlgItemText(IDC_HEX) + u" " + dlg.GetDlgItemText(IDC_DEC);
    }

};

class RefusedOperation : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedOperation, ShowsOneWarningAndKeepsTheRegister) {
    const Refusal& r = GetParam();
    Dialog d;
    d.Replace(IDC_HEX, r.hex);
    d.Replace(IDC_OPERAND_HEX, r.operand);
    d.Replace(IDC_RANGE_END, r.end);
    d.Replace(IDC_RANGE_START, r.start);
    // Both snapshots are taken after all four boxes are filled, so only the effect of the click is
    // compared.
    const std::u16string before = d.Register();
    const std::u16string operand = d.dlg.GetDlgItemText(IDC_OPERAND_HEX) + u" " + d.dlg.GetDlgItemText(IDC_OPERAND_DEC);
    // Anything shown while filling the boxes is dropped here, so the single balloon counted below
    // must come from the click.
    d.desktop.ForgetShown();

    d.dlg.PersonClick(r.button);

    // An ASSERT stops the test on a wrong count, because front() below needs at least one balloon.
    ASSERT_EQ(d.desktop.balloons.size(), 1u);
    const auto& b = d.desktop.balloons.front();
    EXPECT_EQ(b.controlId, r.balloonOn);
    EXPECT_EQ(Narrow(b.text), Narrow(r.message));
    EXPECT_EQ(Narrow(b.title), "提示");
    EXPECT_EQ(b.icon, BalloonIcon::Warning);
    // A refusal warns by balloon only, never by message box.
    EXPECT_TRUE(d.desktop.messageBoxes.empty());
    EXPECT_EQ(Narrow(d.Register()), Narrow(before));
    EXPECT_EQ(Narrow(d.dlg.GetDlgItemText(IDC_OPERAND_HEX) + u" " + d.dlg.GetDlgItemText(IDC_OPERAND_DEC)),
              Narrow(operand));
}

// Each case's name becomes its test name, so the names must stay unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Buttons, RefusedOperation, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Clear empties the range end while the start still holds its number: the
// range-end box's own check speaks once, and the emptied start says nothing.
TEST(ClearWithRange, ReportsTheEmptiedEndOnce) {
    Dialog d;
    d.Replace(IDC_HEX, u"0x1234");
    d.Replace(IDC_RANGE_END, u"9");
    d.Replace(IDC_RANGE_START, u"5");
    // The shift count is filled too, so that the loop at the end also checks that Clear empties
    // it.
    d.Replace(IDC_SHIFT_COUNT, u"7");
    d.desktop.ForgetShown();

    d.dlg.PersonClick(IDC_CLEAR);

    ASSERT_EQ(d.desktop.balloons.size(), 1u);
    EXPECT_EQ(d.desktop.balloons.front().controlId, IDC_RANGE_END);
    EXPECT_EQ(Narrow(d.desktop.balloons.front().text), "截止位置必须大于起始位置！");
    // After Clear, every cell is blank, the hex box reads "0x0" and the decimal box reads "0".
    EXPECT_EQ(Narrow(d.Register()), std::string(64, '.') + " 0x0 0");
    for (int id : {IDC_RANGE_START, IDC_RANGE_END, IDC_SHIFT_COUNT}) EXPECT_EQ(d.dlg.GetDlgItemText(id), u"") << id;
}

}  // namespace
