// What the look tests check of a window on the screen, and the pictures
// they keep of it.
#pragma once

#include <string>
#include <vector>

#include "win32/Handles.h"

namespace looktest {

// The DPI the test's Wine prefix gives its screen (BITWRIGHT_WINDOW_DPI).
unsigned ExpectedDpi();
// Runs the messages waiting, a few rounds.
void Pump();
std::wstring TextOf(HWND control);
// Every fault of the window's layout at `dpi`, one line each: a control
// outside the client area, a text its control cuts, two texts over each
// other.
std::vector<std::string> LayoutFaults(HWND window, unsigned dpi);
// The window as the screen shows it, once it has finished painting, kept as
// look-DPI-NAME.png in BITWRIGHT_LOOK_DIR; false when it could not be written.
bool KeepPicture(HWND window, const std::string& name);

}  // namespace looktest
