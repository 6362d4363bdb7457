// The names assistive technologies give the controls of a dialog, taken from
// what the window itself shows: a control's caption; for a box without one,
// the label just before or above it; and the caption of the group the control
// sits in, which tells apart the several "复制" or "小端" of a window.
#pragma once

#include <QString>

namespace platform {
class CDialogEx;
class CWnd;
}  // namespace platform

namespace qtfront {

QString AccessibleName(const platform::CDialogEx& dialog, const platform::CWnd& control);

// A frame without a caption only draws lines around other controls; it is
// nothing a person needs to hear of.
bool IsDecoration(const platform::CWnd& control);

}  // namespace qtfront
