// A top-level window of fixed size as every desktop must see it: never
// offered maximise or full screen, size hints equal to the window's real
// geometry, and a request to maximise answered by staying as it is.
#pragma once

class QWidget;

namespace qtfront {

// Guards the window from now on (a child object of it does). Call it before
// the window is first shown.
void KeepFixedSize(QWidget* window);

}  // namespace qtfront
