#include "win32/NativeWindow.h"

#include <algorithm>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "win32/ChildWindowClass.h"
#include "win32/NativeBalloon.h"
#include "win32/NativeFont.h"
#include "win32/NativePictures.h"
#include "win32/NativeTranslation.h"
#include "win32/NativeWindowStyle.h"
#include "win32/ProgressRun.h"
#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"BitwrightDialog";
// Posted after a paint: the dialog's paint handlers may have changed what
// the controls show.
constexpr UINT kSyncMessage = WM_APP + 1;

std::vector<NativeWindow*>& OpenWindows() {
    static std::vector<NativeWindow*> windows;
    return windows;
}

void RegisterWindowClass(WNDPROC proc) {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    // Kept for the process: the class has them as long as it lives.
    wc.hIcon = LoadProgramIcon(GetSystemMetrics(SM_CXICON));
    wc.hIconSm = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON));
    registered = RegisterClassExW(&wc) != 0;
}

}  // namespace

NativeWindow::NativeWindow(platform::CDialogEx& dialog, HWND owner)
    : m_dialog(dialog) {
    ChooseDialogFont(owner);
    CreateWindowAndControls(owner);
    m_pictures = std::make_unique<NativePictures>(m_hwnd);
    m_balloon = std::make_unique<NativeBalloon>(m_hwnd);
    m_balloon->SetFont(m_font->Handle(), m_font->Dpi());
    OpenWindows().push_back(this);

    // Centred on its owner, or on the screen's work area, as dialogs open.
    RECT area{};
    if (owner) GetWindowRect(owner, &area);
    else SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // The frame is placed: a window as large as the work area keeps its
    // title bar on the screen.
    const platform::Rect r = m_dialog.GetWindowRect();
    const platform::Rect frame = FrameAround(0, 0, ToScreen(r.Width()), ToScreen(r.Height()));
    const int x = std::max<int>(area.left, (area.left + area.right - frame.Width()) / 2) - frame.left;
    const int y = std::max<int>(area.top, (area.top + area.bottom - frame.Height()) / 2) - frame.top;
    // Its place on the screen in the screen's pixels, its size in the model's.
    m_dialog.MoveWindow(x, y, r.Width(), r.Height(), FALSE);
    Mirror();
    // Placed on a screen of another DPI than the one it was laid out for
    // (the system's DPI changed since the session began): laid out again.
    RECT placed{};
    GetWindowRect(m_hwnd, &placed);
    if (const unsigned dpi = m_hwnd ? GetDpiForWindow(m_hwnd) : 0; dpi && dpi != Dpi())
        ApplyDpi(dpi, placed.left, placed.top);
}

NativeWindow::~NativeWindow() {
    auto& windows = OpenWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    m_balloon.reset();
    if (m_hwnd) {
        // The controls' procedure finds this object no more: each passes
        // its last messages to its own class. (Their procedures stay put: a
        // tooltip may have subclassed one of them since.)
        for (const Child& child : m_children) SetWindowLongPtrW(child.hwnd, GWLP_USERDATA, 0);
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    for (auto& [colour, brush] : m_brushes) DeleteObject(brush);
}

NativeWindow* NativeWindow::Of(const platform::CDialogEx& dialog) {
    for (NativeWindow* w : OpenWindows())
        if (&w->m_dialog == &dialog) return w;
    return nullptr;
}

void NativeWindow::CreateWindowAndControls(HWND owner) {
    RegisterWindowClass(reinterpret_cast<WNDPROC>(&NativeWindow::WindowProc));
    const platform::Rect r = m_dialog.GetWindowRect();
    const platform::Rect frame = FrameAround(0, 0, ToScreen(r.Width()), ToScreen(r.Height()));
    const std::u16string title = UiText(m_dialog.Template().caption);
    m_hwnd = CreateWindowExW(kDialogExStyle, kWindowClass, Wide(title), DialogStyle(owner),
                             CW_USEDEFAULT, CW_USEDEFAULT, frame.Width(), frame.Height(), owner, nullptr,
                             GetModuleHandleW(nullptr), this);
    if (!m_hwnd) return;
    if (m_dialog.Template().acceptsFiles) DragAcceptFiles(m_hwnd, TRUE);

    // Template order is the order of the child windows, and so the tab order.
    m_children.reserve(m_dialog.Controls().size());
    for (const auto& control : m_dialog.Controls()) {
        const platform::ControlTemplate& t = control->Template();
        const ChildWindowClass cls = ChildWindowClassFor(t);
        const bool hasCaption = !control->IsEdit() && t.kind != platform::ControlKind::Picture &&
                                t.kind != platform::ControlKind::Icon;
        // A caption is shown in the window's language; a box shows the
        // person's data as it is, and its text comes with the mirror.
        const std::u16string caption = hasCaption ? UiText(control->GetWindowText()) : std::u16string();
        const platform::Rect place = ScreenPlace(t);
        HWND hwnd = CreateWindowExW(cls.exStyle, cls.className, Wide(caption), cls.style, place.left, place.top,
                                    place.Width(), place.Height(), m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(t.id)), GetModuleHandleW(nullptr),
                                    nullptr);
        if (!hwnd) continue;
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font->Handle()), FALSE);
        // The model keeps the typing limit; the control takes whatever it
        // is told to show.
        if (control->IsEdit()) SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
        Child child{control.get(), hwnd, caption};
        child.isDefault = t.kind == platform::ControlKind::DefPushButton;
        m_children.push_back(std::move(child));
    }
    PlaceControls();
    for (Child& child : m_children) {
        SetWindowLongPtrW(child.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        child.original = reinterpret_cast<decltype(child.original)>(SetWindowLongPtrW(
            child.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeWindow::ControlProc)));
    }
    AddSystemMenuItems();
}

void NativeWindow::AddSystemMenuItems() {
    const platform::CMenu* items = m_dialog.GetSystemMenu(FALSE);
    HMENU menu = GetSystemMenu(m_hwnd, FALSE);
    if (!items || !menu) return;
    for (const auto& item : items->Items()) {
        if (item.flags & MF_SEPARATOR) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else AppendMenuW(menu, MF_STRING, item.id, Wide(UiText(item.text)));
    }
}

void NativeWindow::Show() {
    if (!m_hwnd || m_finished) return;
    ShowWindow(m_hwnd, SW_SHOW);
    SetForegroundWindow(m_hwnd);
    MirrorFocus();
}

HWND NativeWindow::ControlWindow(int id) const {
    for (const Child& child : m_children)
        if (child.control->GetDlgCtrlID() == id) return child.hwnd;
    return nullptr;
}

NativeWindow::Child* NativeWindow::ChildOf(HWND hwnd) {
    for (Child& child : m_children)
        if (child.hwnd == hwnd) return &child;
    return nullptr;
}

void NativeWindow::ShowBalloon(int id, const std::u16string& title, const std::u16string& text,
                               platform::BalloonIcon icon) {
    if (HWND box = ControlWindow(id)) m_balloon->Show(box, title, text, icon);
}

void NativeWindow::HideBalloon() { m_balloon->Hide(); }

HWND NativeWindow::BalloonTooltip() const { return m_balloon->Tooltip(); }

// ---- Input to the model ----------------------------------------------------

void NativeWindow::Deliver(const std::function<void()>& action) {
    // While a handler runs (a message box, work with progress), the window
    // takes no other input: the handler would run nested in itself.
    if (m_busy || m_finished) return;
    m_busy = true;
    action();
    m_busy = false;
    // Closed while the handler ran: the close comes now.
    if (m_closeWhenIdle && !m_dialog.IsEnded()) m_dialog.PersonSysCommand(SC_CLOSE);
    m_closeWhenIdle = false;
    Sync();
}

void NativeWindow::Sync() {
    if (m_finished) return;
    if (m_dialog.IsEnded()) {
        m_finished = true;
        HideBalloon();
        ShowWindow(m_hwnd, SW_HIDE);
        // Wakes the loop that waits for this window.
        PostMessageW(m_hwnd, WM_NULL, 0, 0);
        return;
    }
    if (m_dialog.Revision() != m_shownRevision) Mirror();
    else MirrorFocus();
}

void NativeWindow::HandleCommand(int code, HWND from) {
    Child* child = ChildOf(from);
    if (!child || m_mirroring) return;
    const int id = child->control->GetDlgCtrlID();
    if (code == BN_CLICKED && child->control->IsButton()) Deliver([&] { m_dialog.PersonClick(id); });
    else if (code == EN_CHANGE && child->control->IsEdit()) HandOverEdit(*child);
}

void NativeWindow::HandOverEdit(Child& child) {
    // The control changed its text without the model: what changed, by the
    // common start and end, is the person's edit.
    const int length = GetWindowTextLengthW(child.hwnd);
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(child.hwnd, buffer.data(), length + 1);
    const std::u16string now = FromWide(buffer.c_str(), static_cast<std::size_t>(length));
    const std::u16string& model = child.control->GetWindowText();
    std::size_t start = 0;
    while (start < now.size() && start < model.size() && now[start] == model[start]) ++start;
    std::size_t tail = 0;
    while (tail < now.size() - start && tail < model.size() - start &&
           now[now.size() - 1 - tail] == model[model.size() - 1 - tail])
        ++tail;
    child.text = now;
    if (start == now.size() - tail && start == model.size() - tail) return;
    const int id = child.control->GetDlgCtrlID();
    Deliver([&] {
        if (m_dialog.GetFocusId() != id) m_dialog.PersonFocus(id);
        m_dialog.PersonReplace(id, static_cast<int>(start), static_cast<int>(model.size() - tail),
                               now.substr(start, now.size() - tail - start));
    });
}

intptr_t NativeWindow::WindowProc(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window || !window->m_hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->HandleWindow(message, wParam, lParam);
}

intptr_t NativeWindow::HandleWindow(unsigned message, uintptr_t wParam, intptr_t lParam) {
    RelayMouse(m_hwnd, message, wParam, lParam);
    for (const MessageHook& hook : m_hooks)
        if (intptr_t result = 0; hook(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_COMMAND:
            if (lParam) HandleCommand(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const intptr_t brush = ControlColour(static_cast<intptr_t>(wParam), reinterpret_cast<HWND>(lParam),
                                                 message == WM_CTLCOLOREDIT);
            if (brush) return brush;
            break;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                MirrorFocus();
                return 0;
            }
            HideBalloon();
            break;
        case WM_SETFOCUS: MirrorFocus(); return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: HideBalloon(); break;
        case WM_CONTEXTMENU:
            // On the dialog, its labels and group boxes, or passed on by a
            // button; an edit box shows a menu of its own.
            ShowDialogMenu(lParam);
            return 0;
        case WM_LBUTTONUP:
            // On the dialog itself; clicks on labels and group boxes pass
            // through to it.
            Deliver([&] { m_dialog.PersonMouseUp(0); });
            return 0;
        case WM_MOVE: {
            HideBalloon();
            if (m_mirroring || m_finished) break;
            // The desktop moved the window: the dialog's rectangle follows.
            POINT origin{0, 0};
            ClientToScreen(m_hwnd, &origin);
            const platform::Rect r = m_dialog.GetWindowRect();
            if (origin.x != r.left || origin.y != r.top)
                m_dialog.MoveWindow(origin.x, origin.y, r.Width(), r.Height(), FALSE);
            break;
        }
        case WM_GETDPISCALEDSIZE: {
            // The size the window takes at the new DPI is the model's, not
            // its present size in proportion: the system keeps the window
            // where it was dragged with it.
            const platform::Rect frame = FrameAtDpi(static_cast<unsigned>(wParam));
            auto* size = reinterpret_cast<SIZE*>(lParam);
            size->cx = frame.Width();
            size->cy = frame.Height();
            return TRUE;
        }
        case WM_DPICHANGED: {
            // The frame the system suggests: its corner is kept, its size is
            // the model's at the new DPI.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ApplyDpi(LOWORD(wParam), suggested->left, suggested->top);
            return 0;
        }
        case WM_ERASEBKGND:
            if (m_pictures->PaintBackground(reinterpret_cast<HDC>(wParam))) return 1;
            break;
        case WM_PRINTCLIENT:
            if ((lParam & PRF_ERASEBKGND) && m_pictures->PaintBackground(reinterpret_cast<HDC>(wParam))) return 0;
            break;
        case WM_DRAWITEM:
            if (const Child* child = ChildOf(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem)) {
                const platform::ControlKind kind = child->control->Kind();
                if (m_pictures->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                                         kind == platform::ControlKind::Icon, child->control->Template().resource))
                    return TRUE;
            }
            break;
        case WM_SIZE: m_dialog.SetIconic(wParam == SIZE_MINIMIZED); break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(m_hwnd, &paint);
            EndPaint(m_hwnd, &paint);
            m_dialog.Paint();
            PostMessageW(m_hwnd, kSyncMessage, 0, 0);
            return 0;
        }
        case kSyncMessage:
            if (!m_busy) Sync();
            return 0;
        case WM_SYSCOMMAND: {
            const UINT id = static_cast<UINT>(wParam & 0xFFF0);
            if (const platform::CMenu* items = m_dialog.GetSystemMenu(FALSE))
                for (const auto& item : items->Items())
                    if (!(item.flags & MF_SEPARATOR) && item.id == id) {
                        Deliver([&] { m_dialog.PersonSysCommand(id); });
                        return 0;
                    }
            break;
        }
        case WM_CLOSE:
            // The close box is a system command the dialog may refuse; while
            // a handler runs, it comes once the handler has returned, and
            // work the handler waits for stops first.
            if (m_busy) {
                m_closeWhenIdle = true;
                ProgressRun::CancelFor(m_hwnd);
            } else {
                Deliver([&] { m_dialog.PersonSysCommand(SC_CLOSE); });
            }
            return 0;
        case WM_DROPFILES: {
            auto drop = reinterpret_cast<HDROP>(wParam);
            std::vector<std::u16string> paths;
            const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                const UINT length = DragQueryFileW(drop, i, nullptr, 0);
                std::wstring path(length + 1, L'\0');
                DragQueryFileW(drop, i, path.data(), length + 1);
                paths.push_back(FromWide(path.c_str(), length));
            }
            POINT at{};
            const bool inClient = DragQueryPoint(drop, &at) != 0;
            DragFinish(drop);
            Deliver([&] { m_dialog.PersonDropFiles(paths, ToModel(at.x), ToModel(at.y), inClient); });
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

HBRUSH NativeWindow::BrushFor(uint32_t colour) {
    auto found = m_brushes.find(colour);
    if (found != m_brushes.end()) return found->second;
    HBRUSH brush = CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    m_brushes.emplace(colour, brush);
    return brush;
}

intptr_t NativeWindow::ControlColour(intptr_t hdc, HWND control, bool) {
    const Child* child = ChildOf(control);
    if (!child) return 0;
    const uint32_t colour = m_dialog.ControlBackground(child->control->GetDlgCtrlID());
    // The dialog's picture shows through; without one, the desktop's look.
    if (colour == platform::CDialogEx::kPictureBackground)
        return reinterpret_cast<intptr_t>(m_pictures->SeeThrough(reinterpret_cast<HDC>(hdc), control));
    if (colour == platform::CDialogEx::kDefaultColour) return 0;
    SetBkColor(reinterpret_cast<HDC>(hdc), RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    return reinterpret_cast<intptr_t>(BrushFor(colour));
}

}  // namespace win32
