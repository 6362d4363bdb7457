// The words of the main window's English captions that are too short to
// say them: the Chinese captions say it all in two characters, their
// English has the template's width for a word or an abbreviation. The front
// ends show these as the controls' tooltips in an English window.
#pragma once

#include <string_view>

#include "dialog/Resource.h"

namespace app {

// Empty for a control whose caption says it whole.
inline std::u16string_view EnglishCaptionInFull(int dialogId, int controlId) {
    if (dialogId != IDD_BITWRIGHT_DIALOG) return {};
    switch (controlId) {
        case IDC_ENCODING_PANEL: return u"Show the text and its encodings";
        case IDC_LITTLE_ENDIAN:
        case IDC_UNICODE_LITTLE:
        case IDC_ANSI_LITTLE: return u"Little-endian";
        case IDC_BIG_ENDIAN:
        case IDC_UNICODE_BIG:
        case IDC_ANSI_BIG: return u"Big-endian";
        case IDC_UNIT32: return u"32-bit units";
        case IDC_UNIT16: return u"16-bit units";
        case IDC_UNIT4: return u"4-bit units";
        case IDC_UNIT1: return u"1-bit units";
        case IDC_SHIFT_RADIO: return u"Shift by this many bits";
        case IDC_MD5_32: return u"32 hex digits";
        case IDC_MD5_16: return u"16 hex digits (the middle half)";
        case IDC_CRC32: return u"CRC-32";
        case IDC_CRC64: return u"CRC-64";
        default: return {};
    }
}

}  // namespace app
