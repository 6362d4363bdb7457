/*
 * Converts text and positions between an edit control, whose line breaks are "\r\n", and the shown
 * text, where each break is one character. It also finds the smallest replacement between two
 * texts and normalises breaks going back into a control.
 */
#include "qt/views/EditMapping.h"

#include <algorithm>

namespace qtfront {

namespace {

// True only for "\r\n" starting at i; it checks the bound before reading i + 1.
bool IsPairAt(const std::u16string& text, std::size_t i) {
    return i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n';
}

}  // namespace

// Example: "a\r\nb\rc" shows as "a\nb\nc".
std::u16string ShownText(const std::u16string& controlText, bool multiLine) {
    if (!multiLine) return controlText;
    std::u16string shown;
    shown.reserve(controlText.size());
    for (std::size_t i = 0; i < controlText.size(); ++i) {
        if (IsPairAt(controlText, i)) {
            shown += u'\n';
            ++i;
        } else {
            shown += controlText[i] == u'\r' ? u'\n' : controlText[i];
        }
    }
    return shown;
}

// Example on "a\r\nb": control 3 gives shown 2, before "b". Control 2 falls between "\r" and "\n",
// counts to 2, then drops to 1, before the break.
int ShownPosition(const std::u16string& controlText, bool multiLine, int controlPos) {
    controlPos = std::clamp(controlPos, 0, static_cast<int>(controlText.size()));
    if (!multiLine) return controlPos;
    int shown = 0;
    for (int i = 0; i < controlPos; ++i) {
        // The "\n" of a pair adds nothing: the pair is one shown character.
        if (controlText[static_cast<std::size_t>(i)] == u'\n' && i > 0 &&
            controlText[static_cast<std::size_t>(i - 1)] == u'\r')
            continue;
        ++shown;
    }
    // Between "\r" and "\n" of a pair: before the shown break.
    if (controlPos > 0 && IsPairAt(controlText, static_cast<std::size_t>(controlPos - 1))) --shown;
    return shown;
}

// Never lands inside a pair. Example on "a\r\nb": shown 2 steps over "a" and then the pair, giving
// control 3. A past-end value gives the text's size.
int ControlPosition(const std::u16string& controlText, bool multiLine, int shownPos) {
    if (!multiLine) return std::clamp(shownPos, 0, static_cast<int>(controlText.size()));
    int shown = 0;
    std::size_t i = 0;
    while (i < controlText.size() && shown < shownPos) {
        i += IsPairAt(controlText, i) ? 2 : 1;
        ++shown;
    }
    return static_cast<int>(i);
}

// Example: "abcd" to "abXd" gives prefix 2, suffix 1, so {2, 3, "X"}. The suffix is capped at
// shorter minus prefix so it never overlaps the prefix: "aa" to "aaa" gives {2, 2, "a"}.
TextEdit DiffText(const std::u16string& before, const std::u16string& after) {
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {static_cast<int>(prefix), static_cast<int>(before.size() - suffix),
            after.substr(prefix, after.size() - suffix - prefix)};
}

// A pair stays one pair, and each lone "\r" or "\n" becomes its own "\r\n".
std::u16string ToControlLineBreaks(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsPairAt(text, i)) {
            out += u"\r\n";
            ++i;
        } else if (text[i] == u'\n' || text[i] == u'\r') {
            out += u"\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace qtfront
