// The dialog framework the program's dialogs are written against: controls
// from a template, data exchange with the notification lockout, focus,
// selection, checks, window rectangles, the message filter, and what a
// person's keyboard and mouse input does. Headless and deterministic; a front
// end renders it and feeds input into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CMenu.h"
#include "platform/CWnd.h"
#include "platform/DialogTemplate.h"
#include "platform/Message.h"
#include "platform/WinTypes.h"

namespace platform {

class CDataExchange;

// The commands of an edit box's context menu.
enum class EditCommand { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

class CDialogEx {
public:
    explicit CDialogEx(const DialogTemplate& tmpl);
    virtual ~CDialogEx();
    CDialogEx(const CDialogEx&) = delete;
    CDialogEx& operator=(const CDialogEx&) = delete;

    const DialogTemplate& Template() const { return m_template; }

    // Life of the window.
    int DoModal();  // through the desktop
    // Creates the controls, runs OnInitDialog and, when it returns TRUE, puts
    // the focus on the first tab stop the window shows (OnInitDialog may have
    // shrunk it).
    void Create();
    bool IsCreated() const { return m_created; }
    // While OnInitDialog runs: what it writes into the boxes is where they
    // start, nothing to undo.
    bool Initialising() const { return m_initialising; }
    // One paint of the window: WM_ERASEBKGND, then WM_PAINT.
    void Paint();
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int EndResult() const { return m_endResult; }

    // Overridables (the framework's virtual functions and window messages).
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange*) {}
    virtual BOOL PreTranslateMessage(const MSG&) { return FALSE; }
    // The message map of control notifications; the base ends the dialog on
    // the IDOK and IDCANCEL buttons.
    virtual BOOL OnCommand(int id, int code);
    virtual void OnSysCommand(UINT nID, intptr_t lParam);
    virtual void OnPaint() {}
    virtual BOOL OnEraseBkgnd() { return TRUE; }
    // WM_DROPFILES on a window that accepts files: the paths and the point
    // (client coordinates; `inClientArea` false on the title bar).
    virtual void OnDropFiles(const std::vector<std::u16string>&, int /*x*/, int /*y*/, bool /*inClientArea*/) {}
    // The background a front end paints behind a control (0xRRGGBB), and
    // around it a one-pixel outline in the same colour; kDefaultColour for
    // the desktop's own look, kPictureBackground for the dialog's
    // background picture showing through the control.
    static constexpr uint32_t kDefaultColour = 0xFFFFFFFF;
    static constexpr uint32_t kPictureBackground = 0xFFFFFFFE;
    virtual uint32_t ControlBackground(int /*id*/) const { return kDefaultColour; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    // Data exchange: TRUE loads every bound control's text into its member,
    // FALSE stores the members into the controls. No change notification is
    // delivered while it runs.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Controls.
    CWnd* GetDlgItem(int id);
    const CWnd* GetDlgItem(int id) const;
    const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }
    void SetDlgItemText(int id, const std::u16string& text);
    std::u16string GetDlgItemText(int id) const;
    UINT IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, UINT check);

    // Focus: the number of the control that has it, 0 when none.
    CWnd* GetFocus();
    int GetFocusId() const { return m_focusId; }
    void SetFocusTo(int id);

    // Window geometry, in pixels; the window rectangle is the client area on
    // the screen (the desktop draws the frame around it).
    // Base units are a font's average letter width and height, whole
    // pixels; a dialog scaled down to fit a small screen has them in
    // fractions.
    void SetBaseUnits(double horizontal, double vertical);
    double BaseUnitX() const { return m_baseX; }
    double BaseUnitY() const { return m_baseY; }
    Rect MapDialogRect(Rect dialogUnits) const;
    Rect GetWindowRect() const { return m_windowRect; }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void SetIconic(bool iconic) { m_iconic = iconic; }
    bool IsIconic() const { return m_iconic; }
    // The first control in template order whose rectangle holds the point
    // (client coordinates), hidden ones included; null when the point lies
    // on the dialog itself or outside its client area.
    CWnd* ChildWindowFromPoint(int x, int y);
    // Whether the window shows the control: it is visible and lies, at least
    // in part, inside the window's rectangle. A window shrunk to its upper
    // part does not show the controls below its edge; Tab passes them over.
    bool IsShownInWindow(const CWnd& control) const;

    // Looks: icon, background picture, system menu.
    void SetIcon(int iconResource, BOOL bigIcon);
    int Icon() const { return m_icon; }
    void SetBackgroundImage(int bitmapResource) { m_background = bitmapResource; }
    int BackgroundImage() const { return m_background; }
    CMenu* GetSystemMenu(BOOL revert);

    // Desktop services on behalf of this dialog.
    int MessageBox(const std::u16string& text, const std::u16string& caption = {}, UINT type = MB_OK,
                   const std::u16string& detail = {});
    void ShowBalloon(int id, const std::u16string& title, const std::u16string& text, BalloonIcon icon);

    // A control notification: delivered to OnCommand unless the data exchange
    // is running.
    void Notify(int id, int code);
    bool NotificationsLocked() const { return m_lockout > 0; }

    // What a person does. Each goes through PreTranslateMessage first where
    // the platform's messages would.
    void PersonClick(int id);
    void PersonFocus(int id);
    void PersonSelect(int id, int start, int end);
    // The left button let go over a control (0: the dialog itself) after the
    // front end placed the focus and selection itself.
    void PersonMouseUp(int id);
    void PersonType(char16_t c);
    void PersonPaste(const std::u16string& text);
    void PersonKey(UINT vk, bool ctrl = false, bool shift = false);
    // Ctrl+C and Ctrl+X: the focused edit box's selection to the clipboard;
    // a cut then removes it, unless the clipboard refused the text.
    void PersonCopy();
    void PersonCut();
    // An edit a front end's widget made on its own (an input method's text,
    // text dropped on the box): start..end of the box becomes `text`. The
    // filter sees it as the keys that make such an edit: Delete for a
    // removal, the key and the character for one character, Ctrl+V for more;
    // then the box's rules for typing or pasting apply.
    void PersonReplace(int id, int start, int end, const std::u16string& text);
    void PersonSysCommand(UINT nID);
    // A command chosen from an edit box's context menu. The box takes the
    // focus, as it does when its menu opens; the menu sends the command to
    // the box itself, so the message filter never sees it. Paste puts in
    // `clipboardText`.
    void PersonEditCommand(int id, EditCommand command, const std::u16string& clipboardText = {});
    // Whether the box's context menu offers the command now; Paste needs
    // text on the clipboard.
    bool CanEditCommand(int id, EditCommand command, bool clipboardHasText) const;
    void PersonDropFiles(const std::vector<std::u16string>& paths, int x, int y, bool inClientArea);

    // Raised after every change a front end must show; it only counts.
    uint64_t Revision() const { return m_revision; }
    void Touch() { ++m_revision; }
    // Counts the person's actions (the Person functions above): what the
    // handlers write while one is handled is one step in a box's undo.
    uint64_t ActionSerial() const { return m_actionSerial; }

private:
    // Marks one action of the person for its whole length, nested ones
    // within it included.
    class PersonAction {
    public:
        explicit PersonAction(CDialogEx& dialog) : m_dialog(dialog) {
            if (m_dialog.m_actionDepth++ == 0) ++m_dialog.m_actionSerial;
        }
        ~PersonAction() { --m_dialog.m_actionDepth; }
        PersonAction(const PersonAction&) = delete;
        PersonAction& operator=(const PersonAction&) = delete;

    private:
        CDialogEx& m_dialog;
    };

    // Whether the control at this place in template order takes the focus
    // from the Tab key: a tab stop the window shows.
    bool IsTabStopAt(std::size_t index) const;
    int TabNeighbour(int fromId, bool backwards) const;
    void CheckRadioInGroup(int id);
    void DialogKey(const MSG& msg);

    DialogTemplate m_template;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::vector<CWnd*> m_byId;  // control by number; null where none
    CMenu m_systemMenu;
    int m_focusId = 0;
    bool m_initialising = false;
    uint64_t m_actionSerial = 0;
    int m_actionDepth = 0;
    int m_lockout = 0;
    double m_baseX = 7;
    double m_baseY = 16;
    Rect m_windowRect;
    int m_icon = 0;
    int m_background = 0;
    bool m_iconic = false;
    bool m_created = false;
    bool m_ended = false;
    int m_endResult = 0;
    uint64_t m_revision = 0;
};

}  // namespace platform
