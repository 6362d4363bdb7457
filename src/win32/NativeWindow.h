// A platform dialog shown as a native window: one child window of the
// system's own controls for each control of the template, carrying the
// control's number as its ID.
//
// The model is the authority. The controls are subclassed (by their window
// procedure, not the common controls' subclass chain, whose every message
// looks up a window property: under Wine a trip to the server, about 0.1 ms
// a message and a layer): the keys, the
// characters, the clipboard commands, the clicks, the focus changes and the
// mouse selections a person makes reach the model first (the Person* calls
// of CDialogEx, as the Qt front end makes them), and the controls then show
// what the model holds. Where a control changed its text on its own (an
// input method's result, a text another program wrote into it), the change
// is handed to the model as the person's edit and the control shows the
// model's answer, which wins.
//
// Where the system and the model disagree, the model wins: Tab goes where
// the model's tab order goes (every automatic radio button is a stop
// there, where the system's dialog navigation stops at the checked one
// only), the check boxes and radio buttons are not automatic (the model
// checks them), and a focus the model puts on a control the window does
// not show stays where the system has it, while input still goes to the
// model's focus.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "win32/Handles.h"
#include "win32/NativeFont.h"

namespace platform {
class CDialogEx;
struct ControlTemplate;
class CWnd;
}  // namespace platform

namespace win32 {

class NativeBalloon;
class NativePictures;
class PopupMenu;

class NativeWindow {
public:
    // Lays out and creates the dialog (its base units from the dialog font)
    // unless it was created before, then its window, hidden, centred on
    // `owner` or on the screen.
    NativeWindow(platform::CDialogEx& dialog, HWND owner);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    platform::CDialogEx& Dialog() const { return m_dialog; }
    void Show();
    // The dialog has ended and the window is hidden.
    bool Finished() const { return m_finished; }
    // Shows what changed in the model since the last time.
    void Sync();
    void ShowBalloon(int id, const std::u16string& title, const std::u16string& text, platform::BalloonIcon icon);
    void HideBalloon();
    // The tooltip standing in for an edit box's own balloon, while shown.
    HWND BalloonTooltip() const;
    HWND ControlWindow(int id) const;
    // The window's DPI and the font its controls show their texts in.
    unsigned Dpi() const;
    HFONT Font() const;
    // The window moved to a screen of another DPI (or that screen's scale
    // changed): a font for that DPI in every control, the controls placed
    // again, and the window at `left`, `top` in the size the model gives.
    void ApplyDpi(unsigned dpi, int left, int top);
    // Runs an action on the model as the person's input runs, then shows
    // what it changed.
    void RunOnModel(const std::function<void()>& action) { Deliver(action); }
    // What the program adds to the window's context menus (the dialog's and
    // its boxes'), given the menu and the point of the screen it opens at.
    using MenuAddition = std::function<void(PopupMenu& menu, int x, int y)>;
    void SetMenuAddition(MenuAddition addition) { m_menuAddition = std::move(addition); }
    // What the program adds to the window's own messages: a hook returns
    // true when it has answered the message with `result`, else the window
    // handles it as always.
    using MessageHook = std::function<bool(unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t& result)>;
    void AddMessageHook(MessageHook hook) { m_hooks.push_back(std::move(hook)); }
    // The mouse's messages to the window and to its controls are passed to
    // `tooltip` (TTM_RELAYEVENT), so that its tools need not subclass them.
    void RelayMouseTo(HWND tooltip) { m_mouseRelays.push_back(tooltip); }

    // The window that shows `dialog`; null when none does.
    static NativeWindow* Of(const platform::CDialogEx& dialog);

private:
    // What a child window shows of its control, as last written or read.
    struct Child {
        platform::CWnd* control;
        HWND hwnd;
        std::u16string text;
        int selStart = 0;
        int selEnd = 0;
        int caret = 0;
        int check = 0;
        uint32_t colour = 0xFFFFFFFF;  // CDialogEx::kDefaultColour
        bool isDefault = false;
        int scrolledToBottom = 0;
        int pressAnchor = 0;  // where the caret went when the left button was pressed
        intptr_t(__stdcall* original)(HWND, unsigned, uintptr_t, intptr_t) = nullptr;  // the control's own procedure
    };

    static intptr_t __stdcall WindowProc(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam);
    static intptr_t __stdcall ControlProc(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam);
    // The control's own handling of a message, and its colour's outline
    // over a box's frame once the box has painted.
    intptr_t CallControl(const Child& child, unsigned message, uintptr_t wParam, intptr_t lParam);
    void RelayMouse(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam) const;
    intptr_t HandleWindow(unsigned message, uintptr_t wParam, intptr_t lParam);
    intptr_t HandleControl(Child& child, unsigned message, uintptr_t wParam, intptr_t lParam);
    intptr_t HandleKeyDown(Child& child, unsigned vk);
    intptr_t HandleLeftUp(Child& child, unsigned message, uintptr_t wParam, intptr_t lParam);
    void HandleCommand(int code, HWND from);
    void ShowEditMenu(Child& child, intptr_t lParam);
    void ShowDialogMenu(intptr_t lParam);
    void HandOverEdit(Child& child);
    void Deliver(const std::function<void()>& action);

    // Layout, in NativeWindowLayout.cpp. The model counts in pixels of a
    // screen at 96 dpi; the window's own are `m_scale` times as many.
    void ChooseDialogFont(HWND owner);
    void CreateWindowAndControls(HWND owner);
    void PlaceControls();
    // A control's place in the window's pixels.
    platform::Rect ScreenPlace(const platform::ControlTemplate& t) const;
    void FitControls();  // NativeWindowFit.cpp
    int ToScreen(int modelPixels) const;
    int ToModel(int screenPixels) const;
    platform::Rect FrameAround(int left, int top, int clientWidth, int clientHeight) const;
    // The window's frame around the model's size at `dpi`, at 0, 0.
    platform::Rect FrameAtDpi(unsigned dpi) const;
    void AddSystemMenuItems();
    void Mirror();
    void MirrorWindow();
    void MirrorFocus();
    void MirrorControl(Child& child);
    void MirrorText(Child& child);
    void MirrorSelection(Child& child);
    void MirrorButton(Child& child);
    Child* ChildOf(HWND hwnd);
    HBRUSH BrushFor(uint32_t colour);
    intptr_t ControlColour(intptr_t hdc, HWND control, bool edit);

    platform::CDialogEx& m_dialog;
    std::unique_ptr<NativeFont> m_font;
    double m_scale = 1;          // the window's pixels per pixel of the model
    LetterSize m_modelLetters;  // the dialog font's letters in the model's pixels
    double m_fit = 1;           // how much the dialog is shrunk to fit its screen
    HWND m_owner = nullptr;
    // The smaller fonts of the controls whose texts would not fit otherwise.
    std::map<HWND, std::unique_ptr<NativeFont>> m_childFonts;
    std::unique_ptr<NativeBalloon> m_balloon;
    std::unique_ptr<NativePictures> m_pictures;
    HWND m_hwnd = nullptr;
    std::vector<Child> m_children;
    std::map<uint32_t, HBRUSH> m_brushes;
    MenuAddition m_menuAddition;
    std::vector<MessageHook> m_hooks;
    std::vector<HWND> m_mouseRelays;
    uint64_t m_shownRevision = ~uint64_t(0);
    bool m_mirroring = false;
    bool m_busy = false;
    bool m_finished = false;
    bool m_closeWhenIdle = false;
    // The edit box the left button is held down in: the mouse places its
    // selection until the button is let go, and the model hears of it then.
    HWND m_pressed = nullptr;
};

}  // namespace win32
