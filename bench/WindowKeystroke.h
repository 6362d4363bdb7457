// The encoding panel in the real window: one keystroke at the end of a long
// text, from the key event to the repainted boxes, and the memory the window
// takes to hold a long text.
#pragma once

#include <optional>

// Opens the program's main window, ticks the panel's check box, pastes a
// text of `chars` characters (one paragraph, or cut into lines by "\r\n"
// with `lineBreaks`) into the text box and returns
// the median time of one typed character, key event to the six boxes
// repainted, in milliseconds. Nothing when there is no display to open the
// window on. Creates the application object on the first call (from `argc`
// and `argv`, which must outlive the program's run) and keeps it.
std::optional<double> MeasureWindowKeystrokeMs(int& argc, char** argv, int chars, bool lineBreaks);

// In a process of its own, started for this alone: opens the program's main
// window, ticks the panel's check box, pastes `chars` characters ("A中"
// repeated; cut into lines by "\r\n" with `lineBreaks`) into the text box
// with Ctrl+V, types one more and returns the
// process's peak resident memory in megabytes (10^6 bytes). Nothing when
// there is no display.
std::optional<double> WindowPeakRssMb(int& argc, char** argv, int chars, bool lineBreaks);
