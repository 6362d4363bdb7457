// The program's dialog templates and other resources.
#pragma once

#include <array>
#include <string>

#include "platform/DialogTemplate.h"

// Template 102: the main window.
const platform::DialogTemplate& MainDialogTemplate();
// Template 100: the About box.
const platform::DialogTemplate& AboutDialogTemplate();
// Template 153: the ASCII chart.
const platform::DialogTemplate& AsciiDialogTemplate();

// The cell of each bit, indexed by bit number.
extern const std::array<int, 64> kBitCellIds;

// The background pictures, one of which is chosen at start.
extern const std::array<int, 11> kBackgroundBitmaps;

// The size in pixels of a bitmap resource; 0 by 0 for a number that is no
// bitmap.
struct BitmapSize {
    int width;
    int height;
};
BitmapSize BitmapResourceSize(int id);

// The string table; empty text for a string that does not exist.
std::u16string LoadStringResource(int id);
