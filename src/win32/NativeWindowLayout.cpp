// The dialog's layout on the screen: its font and base units at the
// window's DPI, a dialog too large for its screen shrunk in proportion, the
// controls placed, and all of it again when the window's DPI changes.
//
// The model counts in the pixels of a screen at 96 dpi, whatever the
// window's DPI: its base units are the font's at the window's DPI, brought
// to 96 dpi (fractional), so a change of DPI leaves every size the model
// holds (the window's, collapsed or expanded) as it is, and the window
// multiplies them. Its place on the screen it keeps in the screen's pixels.
#include <algorithm>
#include <cmath>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "win32/NativeBalloon.h"
#include "win32/NativeWindow.h"
#include "win32/NativeWindowStyle.h"
#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

constexpr double kModelDpi = 96;

// The smallest a dialog shrinks to on a small screen: lines of text 7 pixels
// high, about half their height at full size (as the Qt front end).
constexpr double kSmallestLineHeight = 7;

unsigned DpiOf(HWND window) {
    const unsigned dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
    return dpi ? dpi : 96;
}

RECT WorkAreaOf(HWND owner) {
    RECT area{};
    HMONITOR monitor =
        owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY) : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoW(monitor, &info)) area = info.rcWork;
    else SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

unsigned NativeWindow::Dpi() const { return m_font ? m_font->Dpi() : 96; }

HFONT NativeWindow::Font() const { return m_font ? m_font->Handle() : nullptr; }

int NativeWindow::ToScreen(int modelPixels) const { return static_cast<int>(std::lround(modelPixels * m_scale)); }

int NativeWindow::ToModel(int screenPixels) const { return static_cast<int>(std::lround(screenPixels / m_scale)); }

platform::Rect NativeWindow::FrameAround(int left, int top, int clientWidth, int clientHeight) const {
    RECT frame{left, top, left + clientWidth, top + clientHeight};
    const DWORD style = m_hwnd ? static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)) : DialogStyle(m_owner);
    const DWORD exStyle = m_hwnd ? static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE)) : kDialogExStyle;
    // The frame as the system draws it: at the window's DPI once it has one.
    const unsigned dpi = m_hwnd ? DpiOf(m_hwnd) : Dpi();
    if (!AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.left, frame.top, frame.right, frame.bottom};
}

platform::Rect NativeWindow::FrameAtDpi(unsigned dpi) const {
    const platform::Rect r = m_dialog.GetWindowRect();
    const double scale = (dpi ? dpi : 96) / kModelDpi;
    RECT frame{0, 0, static_cast<LONG>(std::lround(r.Width() * scale)), static_cast<LONG>(std::lround(r.Height() * scale))};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE));
    if (!AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.left, frame.top, frame.right, frame.bottom};
}

void NativeWindow::ChooseDialogFont(HWND owner) {
    m_owner = owner;
    const unsigned dpi = DpiOf(owner);
    m_scale = dpi / kModelDpi;
    const platform::DialogTemplate& tmpl = m_dialog.Template();
    m_font = std::make_unique<NativeFont>(tmpl.pointSize, dpi);
    LetterSize letters = m_font->Letters();
    double baseX = m_font->BaseX();
    double baseY = m_font->BaseY();

    // A dialog larger than its screen's work area is laid out smaller, whole
    // on it, its font smaller with it.
    const RECT area = WorkAreaOf(owner);
    const platform::Rect frame = FrameAround(0, 0, 0, 0);
    const double roomWidth = (area.right - area.left) - frame.Width();
    const double roomHeight = (area.bottom - area.top) - frame.Height();
    const double width = tmpl.width * baseX / 4;
    const double height = tmpl.height * baseY / 8;
    if (width > roomWidth || height > roomHeight) {
        double fit = std::min(roomWidth / width, roomHeight / height);
        // Too small a screen even for the smallest: the dialog stays at that
        // size and the screen shows what it can of it.
        fit = std::min(1.0, std::max(fit, kSmallestLineHeight / baseY));
        // A little under the factor, so that no pixel is rounded past the room.
        fit = std::floor(fit * 4096) / 4096;
        letters = {letters.width * fit, letters.height * fit};
        m_font = FontWithin(tmpl.pointSize * fit, dpi, letters);
        baseX *= fit;
        baseY *= fit;
        m_fit = fit;
    }
    m_modelLetters = {letters.width / m_scale, letters.height / m_scale};
    // A dialog created before (a scenario's) keeps the layout it has.
    if (!m_dialog.IsCreated()) {
        m_dialog.SetBaseUnits(baseX / m_scale, baseY / m_scale);
        m_dialog.Create();
    }
}

platform::Rect NativeWindow::ScreenPlace(const platform::ControlTemplate& t) const {
    const platform::Rect at = m_dialog.MapDialogRect({t.x, t.y, t.x + t.width, t.y + t.height});
    // Each edge on its own: controls that meet in the model meet on the
    // screen.
    return {ToScreen(at.left), ToScreen(at.top), ToScreen(at.right), ToScreen(at.bottom)};
}

void NativeWindow::PlaceControls() {
    for (const Child& child : m_children) {
        const platform::Rect place = ScreenPlace(child.control->Template());
        RECT now{};
        GetWindowRect(child.hwnd, &now);
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&now), 2);
        // Moving two hundred controls costs more than comparing them: the
        // controls are created in their places.
        if (now.left == place.left && now.top == place.top && now.right == place.right && now.bottom == place.bottom)
            continue;
        SetWindowPos(child.hwnd, nullptr, place.left, place.top, place.Width(), place.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitControls();
}

void NativeWindow::MirrorWindow() {
    // The dialog's rectangle is its client area on the screen; the frame
    // goes around it.
    const platform::Rect r = m_dialog.GetWindowRect();
    const int width = ToScreen(r.Width());
    const int height = ToScreen(r.Height());
    RECT client{};
    GetClientRect(m_hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(m_hwnd, &origin);
    if (client.right == width && client.bottom == height && origin.x == r.left && origin.y == r.top) return;
    const platform::Rect frame = FrameAround(r.left, r.top, width, height);
    SetWindowPos(m_hwnd, nullptr, frame.left, frame.top, frame.Width(), frame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeWindow::ApplyDpi(unsigned dpi, int left, int top) {
    if (!m_hwnd || !dpi || dpi == Dpi()) return;
    // A balloon would point at where its box was.
    HideBalloon();
    m_scale = dpi / kModelDpi;
    m_font = FontWithin(m_dialog.Template().pointSize * m_fit, dpi,
                        {m_modelLetters.width * m_scale, m_modelLetters.height * m_scale});
    for (const Child& child : m_children)
        SendMessageW(child.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font->Handle()), FALSE);
    m_balloon->SetFont(m_font->Handle(), dpi);
    PlaceControls();
    const platform::Rect r = m_dialog.GetWindowRect();
    const platform::Rect frame = FrameAround(0, 0, ToScreen(r.Width()), ToScreen(r.Height()));
    m_dialog.MoveWindow(left - frame.left, top - frame.top, r.Width(), r.Height(), FALSE);
    MirrorWindow();
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace win32
