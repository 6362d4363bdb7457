// The texts the panel benchmarks paste: a piece repeated to a length, as one
// long paragraph or cut into lines as a log or a source file comes, each
// line 78 characters and "\r\n". Both have the same length, so that the two
// figures compare like for like.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

constexpr std::size_t kLineChars = 78;

// `String`: std::u16string or QString, made in place without a copy in the
// other, so that a memory figure holds no more than the text.
template <typename String>
String SampleText(const String& piece, std::size_t chars, bool lineBreaks) {
    const auto size = [](const String& s) { return static_cast<std::size_t>(s.size()); };
    String text;
    text.reserve(static_cast<decltype(text.size())>(chars + size(piece)));
    std::size_t next = 0;  // of the piece
    std::size_t inLine = 0;
    while (size(text) < chars) {
        // A break only where both its halves fit: never a lone "\r" at the end.
        if (lineBreaks && inLine == kLineChars && size(text) + 2 <= chars) {
            text += u'\r';
            text += u'\n';
            inLine = 0;
            continue;
        }
        text += piece[static_cast<decltype(text.size())>(next)];
        next = (next + 1) % size(piece);
        ++inLine;
    }
    return text;
}

// Like a pasted log: ASCII with some Chinese.
template <typename String>
String LogText(std::size_t chars, bool lineBreaks) {
    String piece;
    for (char16_t c : std::u16string_view(u"2026-12-15 14:03:25 INFO 服务已启动 port=8080 status=ok; ")) piece += c;
    return SampleText(piece, chars, lineBreaks);
}

}  // namespace bench
