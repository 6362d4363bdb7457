// Runs a pop-up menu of the window. A left click outside an open menu
// closes it, and Qt lets that click go no further: a person who leaves the
// menu by clicking a button or a box had to click it a second time. The
// click is handed on to what lies under the pointer in the same window.
#pragma once

#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace qtfront {

// Shows `menu` at `globalPos` until an item is chosen (returned) or the
// menu is closed (null). A left click outside the menu that closed it is
// then given to the widget of `window` under it, press and release.
QAction* RunMenu(QMenu& menu, const QPoint& globalPos, QWidget* window);

}  // namespace qtfront
