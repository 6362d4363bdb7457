// The text box and what the code-unit boxes share: their text forms, the
// reading of a group, the caret after an edit and the scrolling.
#include <array>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "encoding/CodeUnitGroups.h"
#include "platform/CodePage.h"
#include "platform/LargeText.h"
#include "platform/TextLimit.h"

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
    const std::u16string_view units = m_plainText;
    if (units.empty()) return;
    const std::size_t n = units.size();
    const encoding::AnsiGroups* ansi = nullptr;
    std::u16string* ansiText = nullptr;
    std::u16string* unicodeText = nullptr;
    std::u16string* utf8Text = nullptr;
    if (targets & kToAnsi) {
        ansi = &encoding::AnsiGroups::For(GetACP());
        ansiText = &m_ansiText.Edit();
        ReserveLarge(*ansiText, ansiText->size() + n * kAnsiGroupChars);
    }
    if (targets & kToUnicode) {
        unicodeText = &m_unicodeText.Edit();
        ReserveLarge(*unicodeText, unicodeText->size() + n * kUnicodeGroupChars);
    }
    if (targets & kToUtf8) {
        utf8Text = &m_utf8Text.Edit();
        ReserveLarge(*utf8Text, utf8Text->size() + n * kUtf8GroupChars);
    }
    for (const char16_t unit : units) {
        if (ansiText) *ansiText += ansi->Group(unit);
        if (unicodeText) encoding::AppendUnicodeGroup(*unicodeText, unit);
        if (utf8Text) encoding::AppendUtf8Group(*utf8Text, unit);
    }
}

void CBitwrightDlg::OnChangeText() {
    UpdateData(TRUE);
    if (!PanelFits(IDC_TEXT, m_plainText.size())) return;
    if (m_codeUnitsWhole) {
        m_ansiText.clear();
        m_unicodeText.clear();
        m_utf8Text.clear();
        ShowTextMd5();
        ShowTextCrc();
        ShowCodeUnits(kToUnicode | kToAnsi | kToUtf8);
        UpdateData(FALSE);
        ScrollTextBoxes();
        return;
    }
    // Emptying the three code-unit members and appending the groups of every
    // unit again gives the texts that the boxes are brought to here: only the
    // groups of the units that changed are written, straight into the boxes,
    // and the members then share the boxes' texts.
    m_ansiText.clear();
    m_unicodeText.clear();
    m_utf8Text.clear();
    m_codeUnitBoxes.Follow(*GetDlgItem(IDC_UNICODE), *GetDlgItem(IDC_ANSI), *GetDlgItem(IDC_UTF8), m_plainText,
                           GetACP());
    m_unicodeText = GetDlgItem(IDC_UNICODE)->WindowText();
    m_ansiText = GetDlgItem(IDC_ANSI)->WindowText();
    m_utf8Text = GetDlgItem(IDC_UTF8)->WindowText();
    ShowTextMd5();
    ShowTextCrc();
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

std::pair<int, int> CBitwrightDlg::ReadEditedBox(int box, SharedText& member) {
    const auto selection = GetDlgItem(box)->GetSel();
    UpdateData(TRUE);
    // The text and the other two forms are rebuilt from the edited box.
    for (SharedText* other : {&m_plainText, &m_unicodeText, &m_ansiText, &m_utf8Text})
        if (other != &member) other->clear();
    StripSeparators(member.Edit());
    return selection;
}

bool CBitwrightDlg::PanelFits(int box, std::size_t boxLength) {
    if (boxLength <= MaxTextLength() && encoding::CodeUnitBoxes::Fit(m_plainText, GetACP())) return true;
    // Outside the person's edit (a byte-order radio) there is nothing to
    // refuse: the boxes stay as they are.
    GetDlgItem(box)->RefuseLastEdit();
    WarnTextTooLong(box);
    return false;
}

void CBitwrightDlg::WarnTextTooLong(int box) { ShowWarning(box, u"文本太长：每个框最多容纳一亿个字符！"); }

void CBitwrightDlg::ShowConvertedText(int box, unsigned targets, int start, int end) {
    const SharedText& edited = box == IDC_UNICODE ? m_unicodeText : box == IDC_ANSI ? m_ansiText : m_utf8Text;
    if (!PanelFits(box, edited.size())) return;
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
