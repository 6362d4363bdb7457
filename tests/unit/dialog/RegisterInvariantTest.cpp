// The register's three views must always show one value. Whatever a person
// does with the cells, the hex box, the decimal box, Clear, the byte-order
// radios and the bit operations (range, shift and operand boxes and their
// buttons), afterwards:
//   - the cells are a run of blanks from bit 63 down, then only "0" and "1";
//   - the cells, the hex box and the decimal box read as the same number
//     (a blank cell reads 0; the boxes read as the C library reads them, so
//     the blank register "0x" / "" / all blank reads 0 everywhere);
//   - the operand hex and decimal boxes read as the same number;
//   - the shift count and the range end stay within 0..63;
//   - no box holds more than its limit, and no length prompt was needed.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "DialogChecks.h"
#include "FreshDialog.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

::testing::AssertionResult ViewsAgree(const CBitwrightDlg& dlg, const RecordingDesktop& desktop) {
    for (const std::string& why : {RegisterViewsAgree(dlg), NoBoxOverItsLimit(dlg), NoLengthPrompt(desktop)})
        if (!why.empty()) return ::testing::AssertionFailure() << why;
    return ::testing::AssertionSuccess();
}

class RegisterInvariant : public ::testing::TestWithParam<unsigned> {};

TEST_P(RegisterInvariant, RandomInputKeepsOneValue) {
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
    RecordingDesktop& desktop = fresh.desktop;

    std::mt19937 rng(GetParam());
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int targets[] = {IDC_HEX, IDC_DEC, IDC_CLEAR, IDC_LITTLE_ENDIAN, IDC_BIG_ENDIAN, IDC_UNIT32,
                           IDC_UNIT16, IDC_UNIT4, IDC_UNIT1, IDC_HELP_BUTTON,
                           IDC_OPERAND_HEX, IDC_OPERAND_DEC, IDC_SHIFT_COUNT, IDC_RANGE_START, IDC_RANGE_END,
                           IDC_INVERT, IDC_SET_ONES, IDC_SET_ZEROS, IDC_TAKE_BITS, IDC_PUT_BITS, IDC_REVERSE,
                           IDC_SHIFT_LEFT, IDC_SHIFT_RIGHT, IDC_AND, IDC_OR, IDC_XOR, IDC_ADD, IDC_SUBTRACT,
                           IDC_MULTIPLY, IDC_DIVIDE, IDC_REMAINDER};
    constexpr int targetCount = static_cast<int>(std::size(targets));
    const int boxes[] = {IDC_HEX, IDC_DEC, IDC_OPERAND_HEX, IDC_OPERAND_DEC, IDC_SHIFT_COUNT, IDC_RANGE_START,
                         IDC_RANGE_END};
    const char16_t typed[] = u"0101019fFaxXg 63";
    const std::u16string pastes[] = {u"0x5", u"ffffffffffffffffff", u"12345678901234567890123", u"0x0x1f",
                                     u"18446744073709551615", u"18446744073709551616", u"Overflow",
                                     u"00000000000000000001", u"7", u"1", u"-5", u"70", u"123456789abcdef01"};
    constexpr int pasteCount = static_cast<int>(std::size(pastes));
    const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_BACK, VK_DELETE, VK_HOME, VK_END, VK_TAB};
    std::string log;
    for (int step = 0; step < 1500; ++step) {
        desktop.ForgetShown();
        switch (pick(6)) {
            case 0: {
                const int id =
                    pick(2) == 0 ? targets[pick(targetCount)] : kBitCellIds[static_cast<std::size_t>(pick(64))];
                dlg.PersonClick(id);
                log += " click " + std::to_string(id);
                break;
            }
            case 1: {
                const char16_t c = typed[pick(16)];
                dlg.PersonType(c);
                log += " type " + Narrow(std::u16string(1, c));
                break;
            }
            case 2: {
                const auto& p = pastes[pick(pasteCount)];
                dlg.PersonPaste(p);
                log += " paste " + Narrow(p);
                break;
            }
            case 3: {
                const UINT k = keys[pick(9)];
                dlg.PersonKey(k);
                log += " key " + std::to_string(k);
                break;
            }
            case 4: {
                const int id = boxes[pick(7)];
                const int a = pick(22);
                const int b = pick(3) == 0 ? -1 : pick(22);
                dlg.PersonSelect(id, a, b);
                log += " select " + std::to_string(id) + " " + std::to_string(a) + " " + std::to_string(b);
                break;
            }
            default:
                dlg.PersonFocus(kBitCellIds[static_cast<std::size_t>(pick(64))]);
                log += " focus-cell";
                break;
        }
        ASSERT_TRUE(ViewsAgree(dlg, desktop)) << "after:" << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RegisterInvariant, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
