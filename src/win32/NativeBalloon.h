// The warning balloon at an edit box: the box's own (EM_SHOWBALLOONTIP), or
// where the system's edit box has none (Wine), a balloon tooltip pointing
// at the box.
#pragma once

#include <string>

#include "platform/WinTypes.h"
#include "win32/Handles.h"

namespace win32 {

class NativeBalloon {
public:
    explicit NativeBalloon(HWND owner) : m_owner(owner) {}
    ~NativeBalloon();
    NativeBalloon(const NativeBalloon&) = delete;
    NativeBalloon& operator=(const NativeBalloon&) = delete;

    void Show(HWND box, const std::u16string& title, const std::u16string& text, platform::BalloonIcon icon);
    void Hide();
    // The tooltip standing in for the box's balloon; null when none is shown.
    HWND Tooltip() const;
    // The stand-in's text in the dialog's font (its Chinese), as wide as
    // the window's DPI makes it.
    void SetFont(HFONT font, unsigned dpi);

private:
    HWND m_owner;
    HWND m_box = nullptr;      // the box whose own balloon shows
    HWND m_tooltip = nullptr;  // the stand-in, made on first use
    bool m_tracking = false;
    HFONT m_font = nullptr;
    unsigned m_dpi = 96;
    std::u16string m_title;
    std::u16string m_text;
};

}  // namespace win32
