#include "qt/views/InputHints.h"

#include <QWidget>

#include "platform/CWnd.h"

namespace qtfront {

using namespace platform;

Qt::InputMethodHints InputHintsFor(const CWnd& control) {
    Qt::InputMethodHints hints = control.IsMultiLine() ? Qt::ImhMultiLine : Qt::ImhNone;
    if (control.HasStyle(kDigitsOnly)) return hints | Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText;
    const Qt::InputMethodHints latin = Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText |
                                       Qt::ImhNoAutoUppercase;
    if (control.HasStyle(kLowerCase)) return hints | latin | Qt::ImhPreferLowercase;
    if (control.HasStyle(kUpperCase)) return hints | latin | Qt::ImhPreferUppercase;
    return hints;
}

void ApplyInputHints(QWidget* widget, const CWnd& control) {
    const Qt::InputMethodHints hints = InputHintsFor(control);
    widget->setInputMethodHints(hints);
    // Desktop input methods read no hints; what they skip is a box that
    // takes no input method at all.
    widget->setAttribute(Qt::WA_InputMethodEnabled,
                         !(hints & (Qt::ImhDigitsOnly | Qt::ImhLatinOnly)));
}

}  // namespace qtfront
