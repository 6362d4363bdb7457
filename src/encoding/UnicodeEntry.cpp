// The Unicode box: UTF-16 code units typed in hexadecimal, and its byte-order
// radios.
#include <memory>
#include <new>
#include <utility>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "encoding/CodeUnitGroups.h"

using namespace platform;

namespace {

constexpr std::size_t kUnitDigits = 4;
// One group and its separator.
constexpr int kGroupWithSeparator = 7;

}  // namespace

void CBitwrightDlg::OnChangeUnicode() {
    const auto [start, end] = ReadEditedBox(IDC_UNICODE, m_unicodeText);
    const std::size_t length = m_unicodeText.size();
    // Too short for one unit: the screen stays as it is.
    if (length < kUnitDigits) return;
    std::unique_ptr<char16_t[]> units(new (std::nothrow) char16_t[length + 1]);
    if (!units) return;

    const std::u16string_view digits = m_unicodeText;
    std::u16string boxText;
    boxText.reserve(length / kUnitDigits * kGroupWithSeparator + kUnitDigits);
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 3 < length; i += kUnitDigits) {
        const std::u16string_view group = digits.substr(i, kUnitDigits);
        boxText += group;
        boxText += encoding::kSeparator;
        units[count++] = static_cast<char16_t>(ReadHexGroup(group));
    }
    units[count] = 0;
    boxText += digits.substr(i);
    m_unicodeText = std::move(boxText);
    // A zero unit ends the text.
    m_plainText = std::u16string(units.get());

    ShowConvertedText(IDC_UNICODE, kToAnsi | kToUtf8, start, end);
}

void CBitwrightDlg::OnUnicodeByteOrder() {
    UpdateData(TRUE);
    const std::size_t length = m_unicodeText.size();
    if (length < static_cast<std::size_t>(kGroupWithSeparator)) return;
    // The flag remembers the order applied last, so the radio that is already
    // applied swaps nothing.
    if (IsDlgButtonChecked(IDC_UNICODE_LITTLE) == BST_CHECKED && m_unicodeLittleEndian == 0) {
        m_unicodeLittleEndian = 1;
    } else if (IsDlgButtonChecked(IDC_UNICODE_BIG) == BST_CHECKED && m_unicodeLittleEndian == 1) {
        m_unicodeLittleEndian = 0;
    } else {
        return;
    }
    std::u16string& text = m_unicodeText.Edit();
    for (std::size_t s = 0; s + 3 < length; s += kGroupWithSeparator) {
        std::swap(text[s], text[s + 2]);
        std::swap(text[s + 1], text[s + 3]);
    }
    UpdateData(FALSE);
    OnChangeUnicode();
}
