#include "qt/textbox/WrappedLines.h"

#include <QChar>
#include <algorithm>
#include <cmath>

namespace qtfront {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool IsBreak(char16_t c) { return c <= u'\r' && (c == u'\n' || c == u'\r'); }

// Where the next line starts after the break at `i`: a "\r\n" pair is one.
template <typename Unit>
int AfterBreak(const Unit* chars, int n, int i) {
    return chars[i] == u'\r' && i + 1 < n && chars[i + 1] == u'\n' ? i + 2 : i + 1;
}

// Ideographic scripts break between any two characters.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c < 0xD800) || (c >= 0xF900 && c < 0xFB00) || (c >= 0xFF00 && c < 0xFFF0) ||
           (c >= 0x20000 && c < 0x40000);
}

}  // namespace

WrappedLines::WrappedLines(Measure measure) : m_measure(std::move(measure)) {}

void WrappedLines::SetMeasure(Measure measure) {
    m_measure = std::move(measure);
    for (auto& page : m_units) page.reset();
    m_pairs.clear();
}

double WrappedLines::Advance(QStringView text, int i, int& length) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
        length = 2;
        const char32_t c = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
        auto it = m_pairs.find(c);
        if (it == m_pairs.end()) it = m_pairs.insert(c, static_cast<float>(m_measure(c)));
        return *it;
    }
    length = 1;
    return UnitAdvance(unit);
}

float WrappedLines::UnitAdvance(char16_t unit) {
    // Widths are kept in pages of 256 units, made as text reaches them: most
    // texts use a page or two, and an empty box none.
    auto& page = m_units[unit >> 8];
    if (!page) {
        page = std::make_unique<std::array<float, 256>>();
        page->fill(-1.0f);
    }
    float& width = (*page)[unit & 0xFF];
    if (width < 0) width = static_cast<float>(m_measure(unit));
    return width;
}

int WrappedLines::NextStart(QStringView text, int start) {
    const char16_t* chars = text.utf16();
    const int n = static_cast<int>(text.size());
    double x = 0;
    int lastBreak = -1;  // a line may end before this position
    for (int i = start; i < n;) {
        const char16_t c = chars[i];
        if (IsBreak(c)) return AfterBreak(chars, n, i);
        if (IsBlank(c)) {
            x += c == u'\t' ? m_tabWidth - std::fmod(x, m_tabWidth) : UnitAdvance(c);
            lastBreak = ++i;
            continue;
        }
        // Most characters: one unit, no ideograph. Kept short, as it runs
        // for every character of texts of millions.
        if (c < 0x2E80) {
            const double w = UnitAdvance(c);
            if (x + w > m_width && i > start && QChar::category(c) != QChar::Mark_NonSpacing)
                return lastBreak > start ? lastBreak : i;
            x += w;
            ++i;
            continue;
        }
        int length = 1;
        const double w = Advance(text, i, length);
        const char32_t ch = length == 2 ? QChar::surrogateToUcs4(c, chars[i + 1]) : c;
        // A combining mark stays with the character before it.
        if (x + w > m_width && i > start && QChar::category(ch) != QChar::Mark_NonSpacing)
            return lastBreak > start ? lastBreak : i;
        if (IsIdeographic(ch) && i > start) lastBreak = i;
        x += w;
        i += length;
        if (IsIdeographic(ch)) lastBreak = i;
    }
    return -1;
}

int WrappedLines::NextStart(QLatin1StringView text, int start) {
    // The loop above without what only characters from U+0100 on need.
    const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
    const int n = static_cast<int>(text.size());
    double x = 0;
    int lastBreak = -1;
    for (int i = start; i < n; ++i) {
        const char16_t c = chars[i];
        if (IsBreak(c)) return AfterBreak(chars, n, i);
        if (IsBlank(c)) {
            x += c == u'\t' ? m_tabWidth - std::fmod(x, m_tabWidth) : UnitAdvance(c);
            lastBreak = i + 1;
            continue;
        }
        const double w = UnitAdvance(c);
        if (x + w > m_width && i > start) return lastBreak > start ? lastBreak : i;
        x += w;
    }
    return -1;
}

void WrappedLines::Wrap(QStringView text, double width) { WrapText(text, width); }
void WrappedLines::Wrap(QLatin1StringView text, double width) { WrapText(text, width); }

void WrappedLines::Update(QStringView text, int start, int oldEnd, int newEnd) {
    UpdateText(text, start, oldEnd, newEnd);
}

void WrappedLines::Update(QLatin1StringView text, int start, int oldEnd, int newEnd) {
    UpdateText(text, start, oldEnd, newEnd);
}

template <typename Text>
void WrappedLines::WrapText(Text text, double width) {
    m_width = width;
    m_starts.assign(1, 0);
    for (int next = NextStart(text, 0); next >= 0; next = NextStart(text, next)) m_starts.push_back(next);
}

template <typename Text>
void WrappedLines::UpdateText(Text text, int start, int oldEnd, int newEnd) {
    const int delta = newEnd - oldEnd;
    // The line before the changed one may take back a word it had passed on.
    const int first = std::max(0, LineOf(start) - 1);
    std::vector<int> old;
    old.swap(m_starts);
    m_starts.assign(old.begin(), old.begin() + first + 1);
    for (int next = NextStart(text, m_starts.back()); next >= 0; next = NextStart(text, next)) {
        m_starts.push_back(next);
        if (next < newEnd) continue;
        // Past the change: a line that starts where an old one did (moved
        // by the change) wraps as it did, and so do all after it.
        const auto same = std::lower_bound(old.begin() + first, old.end(), next - delta);
        if (same != old.end() && *same == next - delta) {
            for (auto it = same + 1; it != old.end(); ++it) m_starts.push_back(*it + delta);
            return;
        }
    }
}

int WrappedLines::LineOf(int position) const {
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return static_cast<int>(after - m_starts.begin()) - 1;
}

template <typename Text>
int WrappedLines::ContentEndIn(Text text, int start, int end) {
    const auto unit = [&](int i) { return static_cast<char16_t>(text[i].unicode()); };
    if (end > start && unit(end - 1) == u'\n') --end;
    if (end > start && unit(end - 1) == u'\r') --end;
    return end;
}

int WrappedLines::ContentEnd(QStringView text, int line) const {
    return ContentEndIn(text, Start(line), line + 1 < Count() ? Start(line + 1) : static_cast<int>(text.size()));
}

int WrappedLines::ContentEnd(QLatin1StringView text, int line) const {
    return ContentEndIn(text, Start(line), line + 1 < Count() ? Start(line + 1) : static_cast<int>(text.size()));
}

}  // namespace qtfront
