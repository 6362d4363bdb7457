// Checks that hold for the main dialog after any person's input. Each returns
// an empty string when it holds, or says what is wrong.
#pragma once

#include <string>

class CBitwrightDlg;

namespace platform {
class RecordingDesktop;
}

// The cells form one blank run from bit 63 and then only "0" and "1"; the
// cells, the hex box and the decimal box read as one number (a blank cell,
// an empty box and a lone "0x" read 0); the operand boxes agree; the shift
// count and the range end stay within 0..63.
std::string RegisterViewsAgree(const CBitwrightDlg& dlg);

// No box holds more than its typing limit.
std::string NoBoxOverItsLimit(const CBitwrightDlg& dlg);

// The data exchange never had to ask for a shorter text.
std::string NoLengthPrompt(const platform::RecordingDesktop& desktop);

// The Unicode, ANSI and UTF-8 boxes show the text's code units in their
// forms, and the MD5 and CRC boxes its digests in the chosen length and
// width. Computed here unit by unit through the platform's converters.
std::string PanelShowsTheText(const CBitwrightDlg& dlg);
std::string Md5BoxShowsTheText(const CBitwrightDlg& dlg);
std::string CrcBoxShowsTheText(const CBitwrightDlg& dlg);
