// A dialog template: the controls of a dialog, in template order, with the
// positions (dialog units) and the styles that change how they behave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class ControlKind {
    Edit,            // single-line edit box
    MultiLineEdit,   // ES_MULTILINE edit box
    PushButton,
    DefPushButton,
    AutoCheckBox,
    AutoRadioButton,
    Static,          // text label
    GroupBox,
    Picture,         // SS_BITMAP static
    Icon,            // SS_ICON static
};

// Styles that change behaviour or look; the rest of the platform's style bits
// carry nothing for this program.
enum Style : uint32_t {
    kNoStyle = 0,
    kDigitsOnly = 1u << 0,    // ES_NUMBER
    kLowerCase = 1u << 1,     // ES_LOWERCASE
    kUpperCase = 1u << 2,     // ES_UPPERCASE
    kGroupStart = 1u << 3,    // WS_GROUP
    kTransparent = 1u << 4,   // WS_EX_TRANSPARENT
    kTabStop = 1u << 5,       // WS_TABSTOP
    kCentred = 1u << 6,       // ES_CENTER / SS_CENTER / BS_CENTER
    kLeft = 1u << 7,          // BS_LEFT / SS_LEFT
    kVScroll = 1u << 8,       // WS_VSCROLL
    kWantReturn = 1u << 9,    // ES_WANTRETURN
    kAutoHScroll = 1u << 10,  // ES_AUTOHSCROLL
    kBorder = 1u << 11,       // WS_BORDER
    kFlat = 1u << 12,         // BS_FLAT
    kVCentred = 1u << 13,     // BS_VCENTER / SS_CENTERIMAGE
};

constexpr uint32_t operator|(Style a, Style b) { return uint32_t(a) | uint32_t(b); }
constexpr uint32_t operator|(uint32_t a, Style b) { return a | uint32_t(b); }

struct ControlTemplate {
    int id;               // control number; -1 for controls nobody addresses
    ControlKind kind;
    std::u16string caption;
    int x, y, width, height;  // dialog units
    uint32_t styles;          // Style bits
    int resource = 0;         // bitmap or icon resource of a Picture / Icon
};

struct DialogTemplate {
    int id;
    std::u16string caption;
    int width, height;  // dialog units
    std::u16string fontName;
    int pointSize;
    std::vector<ControlTemplate> controls;  // template order
    bool acceptsFiles = false;
};

}  // namespace platform
