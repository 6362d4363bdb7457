// The UTF-8 box: UTF-8 bytes typed in hexadecimal, one sequence to a group.
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "encoding/CodeUnitGroups.h"
#include "platform/CodePage.h"

using namespace platform;

namespace {

constexpr std::size_t kMinDigits = 4;
constexpr std::size_t kLongestSequence = 6;

// Bytes in the sequence a lead byte starts, from its leading 1 bits (bit 0
// is never looked at); 0 for FE and FF, which start none.
std::size_t SequenceLength(uint8_t lead) {
    int ones = 0;
    for (int bit = 7; bit >= 1 && (lead >> bit & 1); --bit) ++ones;
    if (ones <= 1) return 1;
    return ones <= static_cast<int>(kLongestSequence) ? static_cast<std::size_t>(ones) : 0;
}

}  // namespace

void CBitwrightDlg::OnChangeUtf8() {
    const auto [start, end] = ReadEditedBox(IDC_UTF8, m_utf8Text);
    const std::size_t length = m_utf8Text.size();
    if (length < kMinDigits) return;
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[2 * length]);
    if (!bytes) return;

    const std::u16string_view digits = m_utf8Text;
    std::u16string boxText;
    boxText.reserve(length * 3 + kMinDigits);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i + 1 < length) {
        const std::size_t n = SequenceLength(static_cast<uint8_t>(ReadHexGroup(digits.substr(i, 2))));
        // FE or FF, or a sequence still being typed, ends the reading.
        if (n == 0 || i + 2 * n - 1 >= length) break;
        std::u16string reversed;
        for (std::size_t k = 0; k < n; ++k) {
            if (k > 0) boxText += u' ';
            boxText += digits.substr(i + 2 * k, 2);
            reversed += digits.substr(i + 2 * (n - 1 - k), 2);
        }
        boxText += encoding::kSeparator;
        // The last pair is the lowest byte of the joined value.
        const uint64_t value = ReadHexGroup(reversed);
        for (std::size_t k = 0; k < n; ++k) bytes[count++] = static_cast<char>(value >> (8 * k));
        i += 2 * n;
    }
    boxText += digits.substr(i);
    m_utf8Text = std::move(boxText);
    const std::string_view read(bytes.get(), count);
    m_plainText = MultiByteToWideChar(CP_UTF8, read.substr(0, read.find('\0')));

    ShowConvertedText(IDC_UTF8, kToUnicode | kToAnsi, start, end);
}
