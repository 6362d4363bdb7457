// Where a text keeps its line breaks as "\r\n" pairs, as edit controls do,
// while the text box shows each pair as one break and counts it as one
// character: the positions of the pairs, followed through an edit from the
// changed range alone, and positions between the text and the text shown.
// A lone "\r" or "\n" is one character in both.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace qtfront {

class LineBreakPairs {
public:
    // `text` differs from the text seen last only in that the range
    // [start, oldEnd) is now [start, newEnd): the pairs around the range
    // are found again, those after it move. A new text is a change from
    // the empty one.
    void Update(QStringView text, int start, int oldEnd, int newEnd);
    void Update(QLatin1StringView text, int start, int oldEnd, int newEnd);

    int Count() const { return static_cast<int>(m_pairs.size()); }
    // The shown position of a position of the text; the middle of a pair
    // shows before its break.
    int ShownAt(int position) const;
    // The position of the text that shows at a shown position: never the
    // middle of a pair. Past the shown end it runs past the text's end.
    int TextAt(int shown) const;

private:
    template <typename Text>
    void UpdateText(Text text, int start, int oldEnd, int newEnd);

    std::vector<int> m_pairs;  // where each pair's "\r" is, ascending
};

}  // namespace qtfront
