// Where each code unit's group starts in the ANSI and UTF-8 boxes, whose
// groups differ in length. The sums are kept for blocks of a few thousand
// units, so that finding a unit's group costs a walk over the blocks and
// part of one, and an edit sums again only the blocks it touches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "encoding/CodeUnitGroups.h"

namespace encoding {

class GroupOffsets {
public:
    // The most units one block sums; a text of n whole blocks is summed in
    // n blocks of exactly this many.
    static constexpr std::size_t kBlockUnits = 4096;

    struct Offsets {
        std::size_t ansi = 0;
        std::size_t utf8 = 0;
    };

    // Sums the groups of every unit of `units`.
    void Build(std::u16string_view units, const AnsiGroups& ansi);
    // [start, oldEnd) of the units summed last became [start, newEnd) of
    // `units`. Returns the lengths of the groups of [start, newEnd).
    Offsets Replace(std::u16string_view units, std::size_t start, std::size_t oldEnd, std::size_t newEnd,
                    const AnsiGroups& ansi);
    // Where the group of unit `at` starts, in the units summed last (`units`);
    // `at` may be their count: the ends of the boxes.
    Offsets At(std::u16string_view units, std::size_t at, const AnsiGroups& ansi) const;
    // The lengths of the groups of these units.
    static Offsets Sum(std::u16string_view units, const AnsiGroups& ansi);

private:
    struct Block {
        uint32_t units;
        uint32_t ansi;
        uint32_t utf8;
    };
    // Blocks for units[from, to), of about kBlockUnits each.
    void AppendBlocks(std::vector<Block>& out, std::u16string_view units, const AnsiGroups& ansi) const;

    std::vector<Block> m_blocks;
};

}  // namespace encoding
