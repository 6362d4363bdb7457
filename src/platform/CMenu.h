// A window's system menu: the items the program appends to it.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

constexpr UINT MF_STRING = 0x0;
constexpr UINT MF_SEPARATOR = 0x800;

class CMenu {
public:
    struct Item {
        UINT flags;
        UINT id;
        std::u16string text;
    };
    void AppendMenu(UINT flags, UINT id = 0, const std::u16string& text = {}) { m_items.push_back({flags, id, text}); }
    const std::vector<Item>& Items() const { return m_items; }

private:
    std::vector<Item> m_items;
};

}  // namespace platform
