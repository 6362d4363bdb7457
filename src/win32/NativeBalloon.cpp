/*
 * Shows one warning balloon at a time. It first asks the edit box for its own balloon; where that
 * fails, it creates a tracking tooltip once, adds the box as a tool and positions it. m_box and
 * m_tracking record which route is showing, so Hide undoes the same one.
 */
#include "win32/NativeBalloon.h"

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

int IconFor(platform::BalloonIcon icon) {
    switch (icon) {
        case platform::BalloonIcon::Info: return TTI_INFO;
        case platform::BalloonIcon::Warning: return TTI_WARNING;
        case platform::BalloonIcon::Error: return TTI_ERROR;
        case platform::BalloonIcon::None: break;
    }
    return TTI_NONE;
}

TTTOOLINFOW ToolOf(HWND owner, HWND box, const std::u16string& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    // The tool points into text, so Show and Hide pass m_text.
    tool.lpszText = const_cast<wchar_t*>(Wide(text));
    return tool;
}

}  // namespace

NativeBalloon::~NativeBalloon() {
    if (m_tooltip) DestroyWindow(m_tooltip);
}

void NativeBalloon::Show(HWND box, const std::u16string& title, const std::u16string& text,
                         platform::BalloonIcon icon) {
    Hide();
    // Kept in members because tip and the tooltip take pointers into these strings.
    m_title = title;
    m_text = text;
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof tip;
    tip.pszTitle = Wide(m_title);
    tip.pszText = Wide(m_text);
    tip.ttiIcon = IconFor(icon);
    // Nonzero means the box showed its own balloon, and no tooltip is used.
    if (SendMessageW(box, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip))) {
        m_box = box;
        return;
    }
    if (!m_tooltip) {
        m_tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_owner, nullptr, nullptr, nullptr);
        // Without a tooltip nothing shows and m_box stays null, so Hide does nothing.
        if (!m_tooltip) return;
        SetFont(m_font, m_dpi);
    }
    TTTOOLINFOW tool = ToolOf(m_owner, box, m_text);
    SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tooltip, TTM_SETTITLEW, IconFor(icon), reinterpret_cast<LPARAM>(Wide(m_title)));
    // The balloon's point at the middle of the box's lower edge.
    RECT r{};
    GetWindowRect(box, &r);
    // Screen coordinates, two pixels above the box's lower edge.
    SendMessageW(m_tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM((r.left + r.right) / 2, r.bottom - 2));
    SendMessageW(m_tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    m_box = box;
    m_tracking = true;
}

void NativeBalloon::Hide() {
    if (!m_box) return;
    if (m_tracking) {
        TTTOOLINFOW tool = ToolOf(m_owner, m_box, m_text);
        SendMessageW(m_tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        SendMessageW(m_box, EM_HIDEBALLOONTIP, 0, 0);
    }
    m_box = nullptr;
    m_tracking = false;
}

void NativeBalloon::SetFont(HFONT font, unsigned dpi) {
    m_font = font;
    // A zero DPI counts as 96.
    m_dpi = dpi ? dpi : 96;
    if (!m_tooltip) return;
    if (m_font) SendMessageW(m_tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    // 320 pixels at 96 dpi, scaled: 144 dpi gives 480.
    SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, MulDiv(320, static_cast<int>(m_dpi), 96));
}

// Null when the box's own balloon is showing or when nothing is.
HWND NativeBalloon::Tooltip() const { return m_tracking ? m_tooltip : nullptr; }

}  // namespace win32
