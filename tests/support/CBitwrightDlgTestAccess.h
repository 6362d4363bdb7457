// A second way for the dialog to write its code-unit boxes, for tests that
// check it against the usual one.
#pragma once

#include "dialog/CBitwrightDlg.h"

struct CBitwrightDlgTestAccess {
    // After an edit of the text, the dialog writes the three code-unit boxes
    // whole, as emptying them and appending every group does, instead of
    // only the groups of the units that changed.
    static void WriteCodeUnitsWhole(CBitwrightDlg& dlg, bool whole) { dlg.m_codeUnitsWhole = whole; }
};
