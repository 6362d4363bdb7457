// How one text differs from another, as the one range that changed.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// [start, oldEnd) of the old text became [start, newEnd) of the new one;
// everything before and after is the same in both.
struct TextChange {
    std::size_t start = 0;
    std::size_t oldEnd = 0;
    std::size_t newEnd = 0;

    bool None() const { return start == oldEnd && start == newEnd; }
};

// The smallest such range: the common start, then the common end of what is
// left. Compares a block at a time at the speed of memory, which matters for
// texts of millions of characters.
TextChange FindChange(std::u16string_view before, std::u16string_view after);

}  // namespace platform
