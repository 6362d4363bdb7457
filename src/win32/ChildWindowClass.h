// Which of the system's own controls shows a control of a dialog template,
// with which styles.
#pragma once

#include <cstdint>

#include "platform/DialogTemplate.h"

namespace win32 {

struct ChildWindowClass {
    const wchar_t* className;
    uint32_t style;    // WS_* and the class's own styles, WS_CHILD included
    uint32_t exStyle;  // WS_EX_*
};

ChildWindowClass ChildWindowClassFor(const platform::ControlTemplate& control);

}  // namespace win32
