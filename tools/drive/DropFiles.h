// Files dropped from the desktop shell onto the dialog.
#pragma once

#include <string>
#include <vector>

namespace platform {
class CDialogEx;
}

namespace drive {

// Where the files are let go, in the dialog's client coordinates, and
// whether that is inside the client area (the title bar is not).
struct DropPoint {
    int x = 0;
    int y = 0;
    bool inClientArea = true;
};

// Hands the drop to the dialog as the shell would.
void DropFiles(platform::CDialogEx& dialog, const std::vector<std::u16string>& paths, DropPoint at);

}  // namespace drive
