#include "qt/textbox/LineBreakPairs.h"

#include <algorithm>

namespace qtfront {

namespace {

char16_t UnitAt(QStringView text, qsizetype i) { return text[i].unicode(); }
char16_t UnitAt(QLatin1StringView text, qsizetype i) { return static_cast<unsigned char>(text.data()[i]); }

// Appends the pairs whose "\r" lies in [from, to) of the text.
template <typename Text>
void FindPairs(Text text, qsizetype from, qsizetype to, std::vector<int>& pairs) {
    to = std::min(to, text.size() - 1);  // the "\n" must be inside
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to; ++i)
        if (UnitAt(text, i) == u'\r' && UnitAt(text, i + 1) == u'\n') pairs.push_back(static_cast<int>(i++));
}

}  // namespace

void LineBreakPairs::Update(QStringView text, int start, int oldEnd, int newEnd) {
    UpdateText(text, start, oldEnd, newEnd);
}

void LineBreakPairs::Update(QLatin1StringView text, int start, int oldEnd, int newEnd) {
    UpdateText(text, start, oldEnd, newEnd);
}

template <typename Text>
void LineBreakPairs::UpdateText(Text text, int start, int oldEnd, int newEnd) {
    // A pair whose "\r" is just before the range may have lost its "\n" or
    // found one; a "\r" at the range's end pairs with the unchanged "\n"
    // after it. Pairs from the old end on are whole and only move.
    const auto first = std::lower_bound(m_pairs.begin(), m_pairs.end(), start - 1);
    const auto last = std::lower_bound(first, m_pairs.end(), oldEnd);
    const int delta = newEnd - oldEnd;
    for (auto it = last; it != m_pairs.end(); ++it) *it += delta;
    std::vector<int> found;
    FindPairs(text, start - 1, newEnd, found);
    const auto at = m_pairs.erase(first, last);
    m_pairs.insert(at, found.begin(), found.end());
}

int LineBreakPairs::ShownAt(int position) const {
    // Each pair that starts before the position takes one away: the middle
    // of a pair lands where the pair starts.
    return position - static_cast<int>(std::lower_bound(m_pairs.begin(), m_pairs.end(), position) - m_pairs.begin());
}

int LineBreakPairs::TextAt(int shown) const {
    // Pair k shows at m_pairs[k] - k, which grows with k: the pairs that
    // show before the position each add one.
    int low = 0;
    int high = Count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (m_pairs[static_cast<std::size_t>(mid)] - mid < shown) low = mid + 1;
        else high = mid;
    }
    return shown + low;
}

}  // namespace qtfront
