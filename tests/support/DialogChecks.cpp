/*
 * Recomputes what the main dialog's boxes should show from its own texts and compares, returning
 * the first disagreement as a message or an empty string when all agree. RegisterViewsAgree turns
 * the 64 bit cells into a number and checks the other register boxes against it. PanelShowsTheText
 * builds the three code-unit strings unit by unit and then calls the MD5 and CRC checks. The
 * helpers in the anonymous namespace only format those messages.
 */
#include "DialogChecks.h"

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"
#include "platform/CodePage.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

std::string Shown(const CBitwrightDlg& dlg, int id) { return "\"" + Narrow(dlg.GetDlgItemText(id)) + "\""; }

// Lists the cells from bit 63 down, with "." for a blank cell, so a message shows the register in
// reading order.
std::string Describe(const CBitwrightDlg& dlg) {
    std::string cells;
    for (int bit = 63; bit >= 0; --bit) {
        const auto t = dlg.GetDlgItemText(kBitCellIds[static_cast<std::size_t>(bit)]);
        cells += t.empty() ? "." : Narrow(t);
    }
    return "cells " + cells + " hex " + Shown(dlg, IDC_HEX) + " dec " + Shown(dlg, IDC_DEC);
}

std::u16string Hex2(uint8_t b) { return Format("%02X", b); }

std::string Mismatch(const char* what, const std::u16string& want, const std::u16string& got) {
    return std::string(what) + ": want \"" + Narrow(want) + "\" got \"" + Narrow(got) + "\"";
}

}  // namespace

std::string RegisterViewsAgree(const CBitwrightDlg& dlg) {
    uint64_t cells = 0;
    bool seenDigit = false;
    // Reading from bit 63 down, blank cells may only lead: once a digit has been seen, a blank
    // cell below it fails.
    for (int bit = 63; bit >= 0; --bit) {
        const auto t = dlg.GetDlgItemText(kBitCellIds[static_cast<std::size_t>(bit)]);
        if (t.empty()) {
            if (seenDigit) return "blank below a digit: " + Describe(dlg);
            continue;
        }
        if (t != u"0" && t != u"1") return "not a bit: " + Describe(dlg);
        seenDigit = true;
        if (t == u"1") cells |= uint64_t{1} << bit;
    }
    const auto hex = dlg.GetDlgItemText(IDC_HEX);
    const auto dec = dlg.GetDlgItemText(IDC_DEC);
    // Each parse stops at the first character that is not a digit of its base, and base 16 also
    // accepts a 0x prefix.
    if (_wcstoui64(hex, nullptr, 16) != cells || _wcstoui64(dec, nullptr, 10) != cells)
        return "views disagree: " + Describe(dlg);
    const auto operandHex = dlg.GetDlgItemText(IDC_OPERAND_HEX);
    const auto operandDec = dlg.GetDlgItemText(IDC_OPERAND_DEC);
    if (_wcstoui64(operandHex, nullptr, 16) != _wcstoui64(operandDec, nullptr, 10))
        return "operand boxes disagree: " + Shown(dlg, IDC_OPERAND_HEX) + " " + Shown(dlg, IDC_OPERAND_DEC);
    // Taken as unsigned, as the shift and range buttons take them.
    for (int id : {IDC_SHIFT_COUNT, IDC_RANGE_END}) {
        // A negative entry wraps to a large value, so "-1" becomes 4294967295 and fails just as 64
        // does; an empty box reads 0 and passes.
        if (static_cast<uint32_t>(wcstol(dlg.GetDlgItemText(id), nullptr, 10)) > 63)
            return std::to_string(id) + " out of 0..63: " + Shown(dlg, id);
    }
    return {};
}

std::string NoBoxOverItsLimit(const CBitwrightDlg& dlg) {
    for (const auto& c : dlg.Controls()) {
        const int limit = c->GetLimitText();
        // A box whose limit reads 0 is not checked.
        if (limit > 0 && c->GetWindowTextLength() > limit)
            return std::to_string(c->GetDlgCtrlID()) + " holds " + std::to_string(c->GetWindowTextLength()) +
                   " characters, over its limit " + std::to_string(limit);
    }
    return {};
}

std::string NoLengthPrompt(const RecordingDesktop& desktop) {
    for (const auto& m : desktop.messageBoxes)
        if (m.text.find(u"输入的字符请不要多于") != std::u16string::npos) return "length prompt: " + Narrow(m.text);
    return {};
}

std::string PanelShowsTheText(const CBitwrightDlg& dlg) {
    const std::u16string text = dlg.GetDlgItemText(IDC_TEXT);
    std::u16string unicode, ansi, utf8;
    // Each UTF-16 unit is converted on its own, so the two halves of a surrogate pair are each
    // converted as a lone unit.
    for (const char16_t unit : text) {
        const std::u16string_view one(&unit, 1);
        unicode += Format("%04X,  ", static_cast<unsigned>(unit));
        // A zero unit is not converted; it stands for one zero byte, which shows as 00.
        const std::string a = unit ? WideCharToMultiByte(CP_ACP, one) : std::string(1, '\0');
        // A two-byte ANSI form is written second byte first, so bytes D6 D0 show as "D0D6"; an
        // empty result shows "00".
        ansi += (a.size() == 2 ? Hex2(static_cast<uint8_t>(a[1])) + Hex2(static_cast<uint8_t>(a[0]))
                               : Hex2(a.empty() ? 0 : static_cast<uint8_t>(a[0]))) +
                u",  ";
        const std::string u8 = unit ? WideCharToMultiByte(CP_UTF8, one) : std::string(1, '\0');
        // The bytes of one unit are separated by a single space, and the units by a comma and two
        // spaces.
        for (std::size_t i = 0; i < u8.size(); ++i)
            utf8 += Hex2(static_cast<uint8_t>(u8[i])) + (i + 1 < u8.size() ? u" " : u",  ");
    }
    // The first box that differs is the one reported, so the digest boxes are checked only after
    // all three code-unit boxes match.
    if (dlg.GetDlgItemText(IDC_UNICODE) != unicode) return Mismatch("Unicode box", unicode, dlg.GetDlgItemText(IDC_UNICODE));
    if (dlg.GetDlgItemText(IDC_ANSI) != ansi) return Mismatch("ANSI box", ansi, dlg.GetDlgItemText(IDC_ANSI));
    if (dlg.GetDlgItemText(IDC_UTF8) != utf8) return Mismatch("UTF-8 box", utf8, dlg.GetDlgItemText(IDC_UTF8));
    if (std::string why = Md5BoxShowsTheText(dlg); !why.empty()) return why;
    return CrcBoxShowsTheText(dlg);
}

std::string Md5BoxShowsTheText(const CBitwrightDlg& dlg) {
    const std::u16string text = dlg.GetDlgItemText(IDC_TEXT);
    std::u16string md5;
    if (!text.empty())
        CMD5Crypt().HashText(md5, text, dlg.IsDlgButtonChecked(IDC_MD5_32) == BST_CHECKED ? 32 : 16);
    if (dlg.GetDlgItemText(IDC_MD5) != md5) return Mismatch("MD5 box", md5, dlg.GetDlgItemText(IDC_MD5));
    return {};
}

std::string CrcBoxShowsTheText(const CBitwrightDlg& dlg) {
    const std::u16string text = dlg.GetDlgItemText(IDC_TEXT);
    std::u16string crc;
    if (!text.empty()) {
        // The CRC covers the text's bytes in the thread's ANSI code page, while the ANSI box above
        // uses the system's. The view is built from a C string, so it ends at the first zero unit.
        const std::string bytes = WideCharToMultiByte(CP_THREAD_ACP, std::u16string_view(text.c_str()));
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
        crc = dlg.IsDlgButtonChecked(IDC_CRC64) == BST_CHECKED
                  ? Crc64Text(Crc64Update(p, bytes.size(), 0))
                  : Crc32Text(Crc32Update(p, static_cast<uint32_t>(bytes.size()), 0));
    }
    if (dlg.GetDlgItemText(IDC_CRC) != crc) return Mismatch("CRC box", crc, dlg.GetDlgItemText(IDC_CRC));
    return {};
}
