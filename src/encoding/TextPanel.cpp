// The text box and what the code-unit boxes share: their text forms, the
// reading of a group, the caret after an edit and the scrolling.
#include <array>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "encoding/CodeUnitGroups.h"
#include "platform/CodePage.h"
#include "platform/LargeText.h"

using namespace platform;

namespace {

// Longest group text per code unit, separator included.
constexpr std::size_t kUnicodeGroupChars = 7;
constexpr std::size_t kAnsiGroupChars = 7;
constexpr std::size_t kUtf8GroupChars = 11;

constexpr std::array<int, 6> kPanelBoxes = {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC};

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

}  // namespace

void CBitwrightDlg::ShowCodeUnits(unsigned targets) {
    const std::size_t n = m_plainText.size();
    const encoding::AnsiGroups* ansi = nullptr;
    if (targets & kToAnsi) {
        ansi = &encoding::AnsiGroups::For(GetACP());
        ReserveLarge(m_ansiText, m_ansiText.size() + n * kAnsiGroupChars);
    }
    if (targets & kToUnicode) ReserveLarge(m_unicodeText, m_unicodeText.size() + n * kUnicodeGroupChars);
    if (targets & kToUtf8) ReserveLarge(m_utf8Text, m_utf8Text.size() + n * kUtf8GroupChars);
    for (const char16_t unit : m_plainText) {
        if (ansi) m_ansiText += ansi->Group(unit);
        if (targets & kToUnicode) encoding::AppendUnicodeGroup(m_unicodeText, unit);
        if (targets & kToUtf8) encoding::AppendUtf8Group(m_utf8Text, unit);
    }
}

void CBitwrightDlg::OnChangeText() {
    UpdateData(TRUE);
    m_ansiText.clear();
    m_unicodeText.clear();
    m_utf8Text.clear();
    ShowTextMd5();
    ShowTextCrc();
    ShowCodeUnits(kToUnicode | kToAnsi | kToUtf8);
    UpdateData(FALSE);
    ScrollTextBoxes();
}

void CBitwrightDlg::StripSeparators(std::u16string& text) {
    std::erase_if(text, [](char16_t c) { return c == u',' || c == u' '; });
}

uint64_t CBitwrightDlg::ReadHexGroup(std::u16string_view chars) {
    std::size_t i = 0;
    while (i < chars.size() && IsBlank(chars[i])) ++i;
    bool negative = false;
    if (i < chars.size() && (chars[i] == u'+' || chars[i] == u'-')) negative = chars[i++] == u'-';
    if (i + 1 < chars.size() && chars[i] == u'0' && (chars[i + 1] == u'x' || chars[i + 1] == u'X')) i += 2;
    uint64_t value = 0;
    for (int digit; i < chars.size() && (digit = HexValue(chars[i])) >= 0; ++i)
        value = value << 4 | static_cast<uint64_t>(digit);
    return negative ? ~value + 1 : value;
}

void CBitwrightDlg::PlaceCaret(int box, int start, int end) {
    CWnd* c = GetDlgItem(box);
    const int length = c->GetWindowTextLength();
    // The user has just completed a group and the handler put its separator
    // behind it: the caret goes past the separator.
    if (start == length - static_cast<int>(encoding::kSeparator.size())) c->SetSel(length, length);
    else c->SetSel(start, end);
    c->ScrollCaret();
}

std::pair<int, int> CBitwrightDlg::ReadEditedBox(int box, std::u16string& member) {
    const auto selection = GetDlgItem(box)->GetSel();
    UpdateData(TRUE);
    // The text and the other two forms are rebuilt from the edited box.
    for (std::u16string* other : {&m_plainText, &m_unicodeText, &m_ansiText, &m_utf8Text})
        if (other != &member) other->clear();
    StripSeparators(member);
    return selection;
}

void CBitwrightDlg::ShowConvertedText(int box, unsigned targets, int start, int end) {
    ShowCodeUnits(targets);
    ShowTextMd5();
    ShowTextCrc();
    UpdateData(FALSE);
    PlaceCaret(box, start, end);
    ScrollTextBoxes();
}

void CBitwrightDlg::ScrollTextBoxes() {
    for (int id : kPanelBoxes) GetDlgItem(id)->ScrollToBottom();
}
