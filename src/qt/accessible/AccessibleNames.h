// The names assistive technologies give the controls of a dialog, taken from
// what the window itself shows: a control's caption; for a box without one,
// the label just before or above it; and the caption of the group the control
// sits in, which tells apart the several "复制" or "小端" of a window. A group
// is told as a group, its controls labelled by it.
#pragma once

#include <QString>

namespace platform {
class CDialogEx;
class CWnd;
}  // namespace platform

namespace qtfront {

QString AccessibleName(const platform::CDialogEx& dialog, const platform::CWnd& control);

// A group: a group box with a caption, or a frame without one that gathers
// one setting's controls, named by the program for what they set.
bool IsGroup(const platform::CDialogEx& dialog, const platform::CWnd& control);
// Any other frame only draws lines around other controls; it is nothing a
// person needs to hear of.
bool IsDecoration(const platform::CDialogEx& dialog, const platform::CWnd& control);

// The smallest group whose rectangle, in the dialog's template, holds the
// control's; none for a group itself or a control in no group.
const platform::CWnd* GroupAround(const platform::CDialogEx& dialog, const platform::CWnd& control);
// A group's caption as spoken, or the program's name for the frame.
QString GroupName(const platform::CDialogEx& dialog, const platform::CWnd& group);

}  // namespace qtfront
