#include "win32/ChildWindowClass.h"

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

bool Has(const platform::ControlTemplate& c, platform::Style s) { return (c.styles & s) != 0; }

uint32_t EditStyle(const platform::ControlTemplate& c) {
    // No ES_NUMBER, ES_LOWERCASE or ES_UPPERCASE: the model applies the
    // box's rules to every character before the box shows it.
    uint32_t style = Has(c, platform::kCentred) ? ES_CENTER : ES_LEFT;
    if (Has(c, platform::kAutoHScroll)) style |= ES_AUTOHSCROLL;
    if (c.kind == platform::ControlKind::MultiLineEdit) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
        if (Has(c, platform::kWantReturn)) style |= ES_WANTRETURN;
        if (Has(c, platform::kVScroll)) style |= WS_VSCROLL;
    }
    return style;
}

uint32_t ButtonAlignment(const platform::ControlTemplate& c) {
    uint32_t style = 0;
    if (Has(c, platform::kCentred)) style |= BS_CENTER;
    if (Has(c, platform::kLeft)) style |= BS_LEFT;
    if (Has(c, platform::kVCentred)) style |= BS_VCENTER;
    if (Has(c, platform::kFlat)) style |= BS_FLAT;
    return style;
}

}  // namespace

ChildWindowClass ChildWindowClassFor(const platform::ControlTemplate& c) {
    using platform::ControlKind;
    uint32_t common = WS_CHILD;
    if (Has(c, platform::kTabStop)) common |= WS_TABSTOP;
    if (Has(c, platform::kGroupStart)) common |= WS_GROUP;
    uint32_t ex = Has(c, platform::kTransparent) ? WS_EX_TRANSPARENT : 0;
    switch (c.kind) {
        case ControlKind::Edit:
        case ControlKind::MultiLineEdit:
            // A bordered box gets the sunken edge, as the dialog manager
            // gives WS_BORDER edit boxes.
            if (Has(c, platform::kBorder)) ex |= WS_EX_CLIENTEDGE;
            return {L"EDIT", common | EditStyle(c), ex};
        // Check boxes and radio buttons without BS_AUTO*: the model checks
        // them, and the controls show its state.
        case ControlKind::PushButton: return {L"BUTTON", common | BS_PUSHBUTTON | ButtonAlignment(c), ex};
        case ControlKind::DefPushButton: return {L"BUTTON", common | BS_DEFPUSHBUTTON | ButtonAlignment(c), ex};
        case ControlKind::AutoCheckBox: return {L"BUTTON", common | BS_CHECKBOX | ButtonAlignment(c), ex};
        case ControlKind::AutoRadioButton: return {L"BUTTON", common | BS_RADIOBUTTON | ButtonAlignment(c), ex};
        case ControlKind::GroupBox:
            return {L"BUTTON", common | BS_GROUPBOX | (Has(c, platform::kCentred) ? BS_CENTER : 0u), ex};
        case ControlKind::Static: {
            uint32_t style = Has(c, platform::kCentred) ? SS_CENTER : SS_LEFT;
            if (Has(c, platform::kVCentred)) style |= SS_CENTERIMAGE;
            return {L"STATIC", common | style, ex};
        }
        // The window draws them, scaled to the control's rectangle.
        case ControlKind::Picture:
        case ControlKind::Icon: return {L"STATIC", common | SS_OWNERDRAW, ex};
    }
    return {L"STATIC", common | SS_LEFT, ex};
}

}  // namespace win32
