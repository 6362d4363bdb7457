#include "encoding/GroupOffsets.h"

#include <iterator>

namespace encoding {

GroupOffsets::Offsets GroupOffsets::Sum(std::u16string_view units, const AnsiGroups& ansi) {
    Offsets sum;
    for (const char16_t unit : units) {
        sum.ansi += ansi.Group(unit).size();
        sum.utf8 += Utf8GroupLength(unit);
    }
    return sum;
}

void GroupOffsets::AppendBlocks(std::vector<Block>& out, std::u16string_view units, const AnsiGroups& ansi) const {
    if (units.empty()) return;
    // Blocks of equal size, none longer than kBlockUnits: edits here and
    // there leave no trail of tiny blocks behind.
    const std::size_t count = (units.size() + kBlockUnits - 1) / kBlockUnits;
    const std::size_t base = units.size() / count;
    std::size_t extra = units.size() % count;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = base + (extra > 0 ? 1 : 0);
        if (extra > 0) --extra;
        const Offsets sum = Sum(units.substr(at, length), ansi);
        out.push_back({static_cast<uint32_t>(length), static_cast<uint32_t>(sum.ansi), static_cast<uint32_t>(sum.utf8)});
        at += length;
    }
}

void GroupOffsets::Build(std::u16string_view units, const AnsiGroups& ansi) {
    m_blocks.clear();
    AppendBlocks(m_blocks, units, ansi);
}

GroupOffsets::Offsets GroupOffsets::Replace(std::u16string_view units, std::size_t start, std::size_t oldEnd,
                                            std::size_t newEnd, const AnsiGroups& ansi) {
    // The blocks from the one holding `start` to the one holding the last
    // removed unit are summed again, with what now stands in their place.
    std::size_t first = 0;
    std::size_t spanStart = 0;
    while (first + 1 < m_blocks.size() && spanStart + m_blocks[first].units <= start) spanStart += m_blocks[first++].units;
    std::size_t last = first;
    std::size_t spanEnd = spanStart;
    while (last < m_blocks.size() && (last == first || spanEnd < oldEnd)) spanEnd += m_blocks[last++].units;
    // A short span takes its neighbour along, so that blocks stay large.
    if (last < m_blocks.size() && spanEnd - spanStart + newEnd - oldEnd < kBlockUnits / 2)
        spanEnd += m_blocks[last++].units;
    const std::size_t freshEnd = spanEnd + newEnd - oldEnd;
    std::vector<Block> fresh;
    AppendBlocks(fresh, units.substr(spanStart, freshEnd - spanStart), ansi);
    const auto at = m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(first),
                                   m_blocks.begin() + static_cast<std::ptrdiff_t>(last));
    m_blocks.insert(at, fresh.begin(), fresh.end());
    // The new units' groups: the fresh blocks less the units around them,
    // which lie within a block or two.
    Offsets added;
    for (const Block& block : fresh) {
        added.ansi += block.ansi;
        added.utf8 += block.utf8;
    }
    for (const std::u16string_view around : {units.substr(spanStart, start - spanStart), units.substr(newEnd, freshEnd - newEnd)}) {
        const Offsets sum = Sum(around, ansi);
        added.ansi -= sum.ansi;
        added.utf8 -= sum.utf8;
    }
    return added;
}

GroupOffsets::Offsets GroupOffsets::At(std::u16string_view units, std::size_t at, const AnsiGroups& ansi) const {
    Offsets offsets;
    std::size_t unit = 0;
    for (const Block& block : m_blocks) {
        if (unit + block.units > at) break;
        unit += block.units;
        offsets.ansi += block.ansi;
        offsets.utf8 += block.utf8;
    }
    const Offsets rest = Sum(units.substr(unit, at - unit), ansi);
    offsets.ansi += rest.ansi;
    offsets.utf8 += rest.utf8;
    return offsets;
}

}  // namespace encoding
