// The ANSI box: bytes of the ANSI code page typed in hexadecimal, one or two
// to a group, and its byte-order radios.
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
// The shortest box that holds one group and its separator.
constexpr std::size_t kMinSwapLength = 7;
constexpr std::size_t kPairDigits = 4;

// A group whose first two digits, as written, are below "80" is one byte.
bool IsSingleByte(char16_t first, char16_t second) { return first < u'8' || (first == u'8' && second < u'0'); }

}  // namespace

void CBitwrightDlg::OnChangeAnsi() {
    const auto [start, end] = ReadEditedBox(IDC_ANSI, m_ansiText);
    const std::size_t length = m_ansiText.size();
    if (length < kMinDigits) return;
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[2 * length]);
    if (!bytes) return;

    const std::u16string_view digits = m_ansiText;
    std::u16string boxText;
    boxText.reserve(length * 3 + kPairDigits);
    std::size_t count = 0;
    std::size_t i = 0;
    // A group is read only when four characters are left, even a one-byte
    // group, so that a two-byte group being typed is not cut in half.
    while (i + 3 < length) {
        if (IsSingleByte(digits[i], digits[i + 1])) {
            const std::u16string_view group = digits.substr(i, 2);
            boxText += group;
            boxText += encoding::kSeparator;
            bytes[count++] = static_cast<char>(ReadHexGroup(group));
            i += 2;
        } else {
            const std::u16string_view group = digits.substr(i, kPairDigits);
            boxText += group;
            boxText += encoding::kSeparator;
            const auto value = static_cast<uint16_t>(ReadHexGroup(group));
            bytes[count++] = static_cast<char>(value & 0xFF);
            bytes[count++] = static_cast<char>(value >> 8);
            i += kPairDigits;
        }
    }
    boxText += digits.substr(i);
    m_ansiText = std::move(boxText);
    // A zero byte ends the text.
    const std::string_view read(bytes.get(), count);
    m_plainText = MultiByteToWideChar(CP_ACP, read.substr(0, read.find('\0')));

    ShowConvertedText(IDC_ANSI, kToUnicode | kToUtf8, start, end);
}

void CBitwrightDlg::OnAnsiByteOrder() {
    UpdateData(TRUE);
    const std::size_t length = m_ansiText.size();
    if (length < kMinSwapLength) return;
    if (IsDlgButtonChecked(IDC_ANSI_LITTLE) == BST_CHECKED && m_ansiLittleEndian == 0) {
        m_ansiLittleEndian = 1;
    } else if (IsDlgButtonChecked(IDC_ANSI_BIG) == BST_CHECKED && m_ansiLittleEndian == 1) {
        m_ansiLittleEndian = 0;
    } else {
        return;
    }
    // Only two-byte groups have an order; each is followed by ",  ".
    std::u16string& text = m_ansiText.Edit();
    for (std::size_t s = 0; s < length;) {
        const std::size_t comma = text.find(u',', s);
        if (comma == std::u16string::npos) break;
        if (comma - s == kPairDigits) {
            std::swap(text[s], text[s + 2]);
            std::swap(text[s + 1], text[s + 3]);
        }
        s = comma + encoding::kSeparator.size();
    }
    UpdateData(FALSE);
    OnChangeAnsi();
}
