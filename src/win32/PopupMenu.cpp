/*
 * Builds a native pop-up menu tree whose items carry callbacks. Every menu, submenus included,
 * pushes its actions onto the root's one list and gives each item the list's new size as its id,
 * so id n runs action n - 1 and ids never clash across submenus. Run tracks the root with
 * TPM_RETURNCMD, so the owner gets no WM_COMMAND and the action runs after the menu has closed.
 */
#include "win32/PopupMenu.h"

#include "win32/SystemHeaders.h"

namespace win32 {

PopupMenu::PopupMenu() : PopupMenu(nullptr) {}

PopupMenu::PopupMenu(PopupMenu* root) : m_menu(CreatePopupMenu()), m_root(root ? root : this) {}

PopupMenu::~PopupMenu() {
    // A submenu goes with the menu it is in; the root destroys them all.
    if (m_root == this && m_menu) DestroyMenu(m_menu);
}

std::vector<std::function<void()>>& PopupMenu::Actions() { return m_root->m_actions; }

void PopupMenu::AddItem(const std::u16string& text, std::function<void()> action, bool enabled, bool checked) {
    auto& actions = Actions();
    actions.push_back(std::move(action));
    UINT flags = MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED);
    if (checked) flags |= MF_CHECKED;
    // Ids start at 1, since TrackPopupMenu returns 0 when nothing is chosen.
    AppendMenuW(m_menu, flags, actions.size(), Wide(text));
    m_empty = false;
}

void PopupMenu::AddSeparator() {
    if (!m_empty) AppendMenuW(m_menu, MF_SEPARATOR, 0, nullptr);
}

PopupMenu& PopupMenu::AddSubmenu(const std::u16string& text) {
    m_submenus.push_back(std::unique_ptr<PopupMenu>(new PopupMenu(m_root)));
    PopupMenu& sub = *m_submenus.back();
    AppendMenuW(m_menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub.m_menu), Wide(text));
    m_empty = false;
    return sub;
}

bool PopupMenu::Empty() const { return m_empty; }

bool PopupMenu::Run(HWND owner, int x, int y) {
    const int chosen = TrackPopupMenu(m_menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
    auto& actions = Actions();
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > actions.size()) return false;
    if (actions[chosen - 1]) actions[chosen - 1]();
    return true;
}

}  // namespace win32
