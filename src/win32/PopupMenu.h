// A pop-up menu whose items carry what they do: built, shown at a point
// until the person chooses or dismisses it, and the chosen item's action
// run after it has closed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win32/Handles.h"

namespace win32 {

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    void AddItem(const std::u16string& text, std::function<void()> action, bool enabled = true,
                 bool checked = false);
    void AddSeparator();
    // A submenu at the end of this one; it lives as long as this one.
    PopupMenu& AddSubmenu(const std::u16string& text);
    bool Empty() const;

    HMENU Handle() const { return m_menu; }
    // Shows the menu at a point of the screen, owned by `owner`, and runs
    // the action of the item chosen. False when none was.
    bool Run(HWND owner, int x, int y);

private:
    // Items of submenus draw their numbers from the outermost menu.
    PopupMenu(PopupMenu* root);
    std::vector<std::function<void()>>& Actions();

    HMENU m_menu;
    PopupMenu* m_root;
    bool m_empty = true;
    std::vector<std::function<void()>> m_actions;  // the root's: item number - 1
    std::vector<std::unique_ptr<PopupMenu>> m_submenus;
};

}  // namespace win32
