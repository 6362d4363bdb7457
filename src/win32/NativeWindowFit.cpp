// Controls fitted to their texts in the window's font, as the Qt front end
// fits them: a check box or radio button too narrow for its text grows to
// the right up to its neighbour, and a label or a box of digits too small
// for its text takes a smaller font, down to a size that still reads.
#include <algorithm>
#include <cmath>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "win32/NativeWindow.h"
#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

// Below this a text is better scrolled or cut than unreadable.
constexpr double kSmallestPoints = 6.0;
constexpr double kPointStep = 0.25;

// The room a font's text takes in a device context of the screen.
class Measure {
public:
    explicit Measure(HFONT font) : m_dc(GetDC(nullptr)), m_old(SelectObject(m_dc, font)) {}
    ~Measure() {
        SelectObject(m_dc, m_old);
        ReleaseDC(nullptr, m_dc);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    int Width(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // The height of the text wrapped at `width`, and the widest line.
    SIZE Wrapped(const std::wstring& text, int width) const {
        RECT r{0, 0, width, 0};
        DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        return {r.right, r.bottom};
    }
    int WidestDigit() const {
        int widest = 0;
        for (wchar_t d = L'0'; d <= L'9'; ++d) widest = std::max(widest, Width(std::wstring(1, d)));
        return widest;
    }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

RECT PlacedIn(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

void NativeWindow::FitControls() {
    using platform::ControlKind;
    const int dpi = static_cast<int>(Dpi());
    const int right = ToScreen(m_dialog.MapDialogRect({0, 0, m_dialog.Template().width, 0}).right);
    std::map<HWND, std::unique_ptr<NativeFont>> fonts;
    // A smaller font for a control, as long as `fits` says it does not fit.
    auto shrink = [&](const Child& child, auto fits) {
        double points = m_font->Points();
        {
            const Measure measure(m_font->Handle());
            if (fits(measure)) return;
        }
        std::unique_ptr<NativeFont> font;
        while (points - kPointStep >= kSmallestPoints) {
            points -= kPointStep;
            font = std::make_unique<NativeFont>(points, Dpi());
            const Measure measure(font->Handle());
            if (fits(measure)) break;
        }
        if (!font) return;
        SendMessageW(child.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), FALSE);
        fonts[child.hwnd] = std::move(font);
    };

    for (const Child& child : m_children) {
        const platform::CWnd& control = *child.control;
        const ControlKind kind = control.Kind();
        RECT box = PlacedIn(m_hwnd, child.hwnd);
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        if (kind == ControlKind::AutoCheckBox || kind == ControlKind::AutoRadioButton) {
            const int mark = GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi)) + MulDiv(3, dpi, 96);
            const std::wstring text = WindowText(child.hwnd);
            const int need = mark + Measure(m_font->Handle()).Width(text);
            if (need <= width) continue;
            // Up to the next control on its right, or the dialog's edge.
            int limit = right;
            for (const Child& other : m_children) {
                if (&other == &child || other.control->Kind() == ControlKind::GroupBox) continue;
                const RECT o = PlacedIn(m_hwnd, other.hwnd);
                if (o.left >= box.right && o.top < box.bottom && o.bottom > box.top) limit = std::min<int>(limit, o.left - 1);
            }
            const int grown = std::max(width, std::min(need, limit - static_cast<int>(box.left)));
            SetWindowPos(child.hwnd, nullptr, 0, 0, grown, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Where its neighbour leaves too little room, a smaller font.
            shrink(child, [&](const Measure& m) { return mark + m.Width(text) <= grown; });
        } else if (kind == ControlKind::PushButton || kind == ControlKind::DefPushButton) {
            const std::wstring text = WindowText(child.hwnd);
            if (text.empty()) continue;
            // Inside the button's edge and the focus rectangle.
            const int frame = MulDiv(3, dpi, 96);
            shrink(child, [&](const Measure& m) {
                const SIZE need = m.Wrapped(text, 0x7FFF);
                return need.cx <= width - 2 * frame && need.cy <= height - 2 * MulDiv(1, dpi, 96);
            });
        } else if (kind == ControlKind::Static && !control.HasStyle(platform::kVCentred)) {
            const std::wstring text = WindowText(child.hwnd);
            if (text.empty()) continue;
            shrink(child, [&](const Measure& m) {
                const SIZE need = m.Wrapped(text, width);
                return need.cx <= width && need.cy <= height;
            });
        } else if (control.IsEdit() && !control.IsMultiLine() && control.GetLimitText() > 0) {
            RECT client{};
            GetClientRect(child.hwnd, &client);
            // The caret after the last digit needs a pixel of its own.
            const int room = client.right - 2 * MulDiv(1, dpi, 96) - 1;
            shrink(child, [&](const Measure& m) { return m.WidestDigit() * control.GetLimitText() <= room; });
        }
    }
    // The old fonts go once no control shows them.
    m_childFonts.swap(fonts);
}

}  // namespace win32
