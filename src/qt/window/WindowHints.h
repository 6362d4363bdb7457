// What a dialog window tells the desktop about itself beyond Qt's window
// flags.
#pragma once

class QWidget;

namespace qtfront {

// A window of fixed size: no maximise box and no resizing, by hints the
// window manager reads. Qt's own hints on X11 always offer resizing; on
// other desktops the window flags and the fixed size say it already.
// Call it once the native window exists, before it is shown.
void AnnounceFixedSize(QWidget* window);

}  // namespace qtfront
