/*
 * Forwards a drop to the dialog's PersonDropFiles, passing the point's coordinates and client-area
 * flag unchanged.
 */
#include "DropFiles.h"

#include "platform/CDialogEx.h"

namespace drive {

void DropFiles(platform::CDialogEx& dialog, const std::vector<std::u16string>& paths, DropPoint at) {
    dialog.PersonDropFiles(paths, at.x, at.y, at.inClientArea);
}

}  // namespace drive
