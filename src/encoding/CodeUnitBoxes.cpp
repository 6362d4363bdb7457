/*
 * Brings the Unicode, ANSI and UTF-8 boxes from the text they showed last to a new text by
 * rewriting only the span of groups that changed. Follow finds the changed units and turns their
 * bounds into offsets in each box through m_offsets. Each box then replaces that range of its
 * narrow text in place, or is rewritten whole when its stamp moved or the code page changed. Fit
 * checks a text against the box limit, as PanelFits does before OnChangeText calls Follow.
 */
#include "encoding/CodeUnitBoxes.h"

#include "platform/CWnd.h"
#include "platform/TextChange.h"
#include "platform/TextLimit.h"

namespace encoding {

using platform::CWnd;

namespace {

enum Box { kUnicode, kAnsi, kUtf8 };

}  // namespace

void CodeUnitBoxes::Follow(CWnd& unicode, CWnd& ansi, CWnd& utf8, const platform::SharedText& text,
                           unsigned codePage) {
    const AnsiGroups& groups = AnsiGroups::For(codePage);
    const std::u16string_view before = m_units;
    const std::u16string_view now = text;
    const std::array<CWnd*, 3> boxes = {&unicode, &ansi, &utf8};
    std::array<bool, 3> patch{};
    // The boxes are kept narrow: their groups are ASCII.
    for (int i = 0; i < 3; ++i) {
        const platform::SharedText& shown = boxes[i]->WindowText();
        // A box is patched only if its text still carries the stamp recorded when the last call
        // finished, and is narrow or empty, since the patch writes bytes.
        patch[i] = shown.Stamp() == m_stamps[i] && (shown.IsNarrow() || shown.empty());
    }
    // A new code page changes every ANSI group, so that box is written whole. The old text is also
    // summed again with the new groups, so From and To below read offsets from consistent sums.
    if (codePage != m_codePage) {
        patch[kAnsi] = false;
        m_offsets.Build(before, groups);
    }

    const platform::TextChange change = platform::FindChange(before, now);
    // If FindChange reports start 1, oldEnd 2, newEnd 3 for "abc" becoming "aXYc", inserted is
    // "XY".
    const std::u16string_view inserted = now.substr(change.start, change.newEnd - change.start);
    const GroupOffsets::Offsets from = m_offsets.At(before, change.start, groups);
    const GroupOffsets::Offsets to = m_offsets.At(before, change.oldEnd, groups);
    // From here on the sums are those of the new text.
    GroupOffsets::Offsets added;
    if (codePage != m_codePage) {
        m_offsets.Build(now, groups);
        added = GroupOffsets::Sum(inserted, groups);
    } else {
        // Replace both moves the block sums to the new text and returns the group lengths of the
        // inserted units.
        added = m_offsets.Replace(now, change.start, change.oldEnd, change.newEnd, groups);
    }
    // Unicode groups are all seven characters, so unit 3 starts at offset 21 there; the other
    // boxes take their offsets from the sums.
    const std::array<std::size_t, 3> start = {change.start * kUnicodeGroupLength, from.ansi, from.utf8};
    const std::array<std::size_t, 3> end = {change.oldEnd * kUnicodeGroupLength, to.ansi, to.utf8};
    const std::array<std::size_t, 3> length = {inserted.size() * kUnicodeGroupLength, added.ansi, added.utf8};
    // Makes the callback ReplaceNarrowText uses to write groups straight into a box's byte buffer,
    // choosing the writer by box index.
    const auto writeGroups = [&groups](int box, std::u16string_view units) {
        return [box, units, &groups](char* at) {
            if (box == kUnicode) WriteUnicodeGroups(at, units);
            else if (box == kAnsi) WriteAnsiGroups(at, units, groups);
            else WriteUtf8Groups(at, units);
        };
    };

    GroupOffsets::Offsets whole;
    // Whole lengths are summed only when the ANSI or UTF-8 box is rewritten whole; the Unicode
    // length is units times seven.
    if (!patch[kAnsi] || !patch[kUtf8]) whole = m_offsets.At(now, now.size(), groups);
    const std::array<std::size_t, 3> wholeLength = {now.size() * kUnicodeGroupLength, whole.ansi, whole.utf8};
    for (int i = 0; i < 3; ++i) {
        CWnd& box = *boxes[i];
        // An empty box that stays empty is not written at all.
        if (box.GetWindowTextLength() == 0 && now.empty()) continue;
        // Replaces the old groups in [start, end) with length bytes written by the callback.
        if (patch[i]) box.ReplaceNarrowText(start[i], end[i] - start[i], length[i], writeGroups(i, inserted));
        else box.ReplaceNarrowText(0, box.WindowText().size(), wholeLength[i], writeGroups(i, now));
    }

    m_units = text;
    m_codePage = codePage;
    // Stamps are read after writing, so the next call can see whether a box changed since.
    for (int i = 0; i < 3; ++i) m_stamps[i] = boxes[i]->WindowText().Stamp();
}

bool CodeUnitBoxes::Fit(std::u16string_view units, unsigned codePage) {
    const std::size_t max = platform::MaxTextLength();
    // No group is longer than a three-byte UTF-8 group: a text that fits
    // with that everywhere needs no summing.
    constexpr std::size_t kLongestGroup = 11;
    static_assert(kLongestGroup >= kUnicodeGroupLength);
    // With a limit of 110, ten units fit whatever their groups, and more than fifteen overflow the
    // Unicode box; only counts in between are summed.
    if (units.size() <= max / kLongestGroup) return true;
    // The Unicode box has the same length for every unit.
    if (units.size() > max / kUnicodeGroupLength) return false;
    const GroupOffsets::Offsets sums = GroupOffsets::Sum(units, AnsiGroups::For(codePage));
    return sums.ansi <= max && sums.utf8 <= max;
}

}  // namespace encoding
