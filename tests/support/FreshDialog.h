// The main dialog as the program starts it, on a recording desktop: created,
// first paint done (the hex box has the focus). The desktop is the global one
// for the fixture's life and is unset when it ends, however the test ends.
#pragma once

#include "dialog/CBitwrightDlg.h"
#include "platform/RecordingDesktop.h"

class FreshDialog {
public:
    FreshDialog() {
        platform::SetDesktop(&desktop);
        g_firstPaint = 1;
        dlg.Create();
        dlg.Paint();
    }
    ~FreshDialog() { platform::SetDesktop(nullptr); }
    FreshDialog(const FreshDialog&) = delete;
    FreshDialog& operator=(const FreshDialog&) = delete;

    platform::RecordingDesktop desktop;
    CBitwrightDlg dlg;
};
