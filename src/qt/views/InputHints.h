// What an edit box tells input methods about the text it takes. A box that
// keeps only digits, or forces the case of Latin letters (the boxes for hex
// digits), takes no composed text: input methods are off there, so that
// letters typed with a Chinese input method switched on go straight in, and
// the hints say what it takes to those that read them.
#pragma once

#include <Qt>

class QWidget;

namespace platform {
class CWnd;
}  // namespace platform

namespace qtfront {

Qt::InputMethodHints InputHintsFor(const platform::CWnd& control);
// Sets the hints, and switches input methods off for a box of digits or
// Latin letters.
void ApplyInputHints(QWidget* widget, const platform::CWnd& control);

}  // namespace qtfront
