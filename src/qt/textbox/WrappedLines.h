// Where the shown lines of a text start once it is wrapped at a width. A
// line ends at a line break ("\r\n", or a lone '\n' or '\r'); else after
// the last blank, or between
// two ideographs, that lets it fit; else before the first character that
// does not fit, so a line always holds at least one character. Blanks at the
// end of a line may run past the edge.
//
// Widths come from a measuring function, asked once per character and kept,
// so wrapping costs a few table look-ups per character. After a change of
// text only the lines from the one before the change are wrapped again, and
// only until they meet the old lines in the unchanged rest.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qtfront {

class WrappedLines {
public:
    // The advance of one character (a surrogate pair as one) in pixels.
    using Measure = std::function<double(char32_t)>;

    explicit WrappedLines(Measure measure);

    // New widths (another font): every width is measured again.
    void SetMeasure(Measure measure);
    void SetTabWidth(double width) { m_tabWidth = width; }
    double TabWidth() const { return m_tabWidth; }

    // Wraps the whole text at this width.
    void Wrap(QStringView text, double width);
    // `text` differs from the text wrapped last only in that the old range
    // [start, oldEnd) is now [start, newEnd).
    void Update(QStringView text, int start, int oldEnd, int newEnd);
    // The same for a text of characters below U+0100, one byte each.
    void Wrap(QLatin1StringView text, double width);
    void Update(QLatin1StringView text, int start, int oldEnd, int newEnd);

    int Count() const { return static_cast<int>(m_starts.size()); }
    int Start(int line) const { return m_starts[static_cast<std::size_t>(line)]; }
    // The line that shows the caret at this position: at a wrap, the start
    // of the next line.
    int LineOf(int position) const;
    // Where the line's characters end: before its line break, if any. A
    // line never starts or wraps inside a "\r\n" pair.
    int ContentEnd(QStringView text, int line) const;
    int ContentEnd(QLatin1StringView text, int line) const;
    double Width() const { return m_width; }

private:
    double Advance(QStringView text, int i, int& length);
    float UnitAdvance(char16_t unit);
    // The start of the line after the one starting at `start`; -1 when that
    // line runs to the end of the text.
    int NextStart(QStringView text, int start);
    int NextStart(QLatin1StringView text, int start);
    template <typename Text>
    static int ContentEndIn(Text text, int start, int end);
    template <typename Text>
    void WrapText(Text text, double width);
    template <typename Text>
    void UpdateText(Text text, int start, int oldEnd, int newEnd);

    Measure m_measure;
    // Per UTF-16 unit; negative until measured.
    std::array<std::unique_ptr<std::array<float, 256>>, 256> m_units;
    QHash<char32_t, float> m_pairs;      // characters beyond the first plane
    double m_tabWidth = 64;
    double m_width = 0;
    std::vector<int> m_starts{0};
};

}  // namespace qtfront
