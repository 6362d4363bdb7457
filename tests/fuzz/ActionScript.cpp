/*
 * Turns fuzzer bytes into scenario text: ActionScript reads choices from a ByteSource in order and
 * writes one line per action, with the small helpers drawing texts, file bytes, control numbers
 * and quoted paths. Every choice takes bytes in a fixed order, so the same input always gives the
 * same script. When the bytes run out, the ByteSource gives zeros and the loop stops after the
 * action it is on. CodePages shares the code-page list so that the fuzzer can prepare each page
 * before it starts timing.
 */
#include "ActionScript.h"

#include <cstdio>
#include <iterator>
#include <string_view>

#include "ByteSource.h"

namespace fuzz {

namespace {

using namespace std::string_view_literals;

// An input with no bytes picks the first entry, because an exhausted ByteSource makes every choice
// its smallest.
const unsigned kCodePages[] = {936, 1252, 932, 949, 950, 1250, 1251, 1253, 1255, 874, 65001};
// Caps a script at 48 actions, even when the input has bytes left.
constexpr std::size_t kMaxActions = 48;

// Pieces of text a person types or pastes: digits and letters the boxes
// read, separators, line breaks, characters of several sizes, surrogate
// halves alone and in pairs, and longer groups.
constexpr std::u16string_view kPieces[] = {
    u"0", u"1", u"7", u"8", u"9", u"a", u"F", u"f", u"x", u"X", u"g", u"-", u"+", u" ", u",", u"\t",
    u"\r\n", u"\n", u"中", u"é", u"€", u"\xD83D", u"\xDE00", u"\xD83D\xDE00", u"\0"sv, u"\uFFFF",
    u"0041", u"4E2D", u"D0D6", u"E4B8AD", u"F09F9880", u"FF", u"80", u"C0AF", u"0x", u"63", u"64",
    u"18446744073709551615", u"ffffffffffffffff", u"00000000", u"41,  ", u"D83D,  DE00,  ",
};

// Each name is written after the word "key" as it stands.
const char* const kKeys[] = {"Left", "Right", "Up", "Down", "Enter", "Escape",
                             "Tab",  "Backspace", "Delete", "Home", "End", "CtrlA"};
// A file, another, a directory, nothing, a FIFO that no one writes to; the
// file dialog may also confirm with no path at all.
const char* const kPaths[] = {"$TMP/a", "$TMP/b", "$TMP", "$TMP/missing", "$TMP/fifo"};

std::string Quote(const std::u16string& text) {
    std::string out = "\"";
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "\"";
}

std::u16string Text(ByteSource& in) {
    std::u16string text;
    // Zero to six pieces, so a text may be empty.
    const int pieces = in.Range(0, 6);
    for (int i = 0; i < pieces; ++i) text += in.Pick(kPieces);
    return text;
}

// File contents as the `file` word takes them: one byte per code unit.
std::u16string Bytes(ByteSource& in) {
    std::u16string bytes;
    // Up to 12 bytes, each 0 to 255, so a file can be empty.
    const std::size_t n = static_cast<std::size_t>(in.Range(0, 12));
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char16_t>(in.Range(0, 255));
    return bytes;
}

// Draws an index over the whole list and writes that control's number in decimal.
std::string Control(ByteSource& in, const std::vector<int>& controls) {
    return std::to_string(controls[static_cast<std::size_t>(in.Range(0, static_cast<int>(controls.size()) - 1))]);
}

std::string Path(ByteSource& in) {
    const std::string path = in.Pick(kPaths);
    // The paths are ASCII, so widening one char per unit keeps them as they are before Quote.
    return Quote(std::u16string(path.begin(), path.end()));
}

}  // namespace

const std::vector<unsigned>& CodePages() {
    // Built once, on the first call; later calls return the same vector.
    static const std::vector<unsigned> pages(std::begin(kCodePages), std::end(kCodePages));
    return pages;
}

std::string ActionScript(const uint8_t* data, std::size_t size, const std::vector<int>& controls) {
    ByteSource in(data, size);
    std::string script = "codepage " + std::to_string(in.Pick(kCodePages)) + "\n";
    script += "click 1038\n";  // most inputs are worth more with the panel open
    for (std::size_t n = 0; n < kMaxActions && in.Remaining() > 0; ++n) {
        // Sixteen outcomes weight the words: typing takes 3 of them; click, paste and key take 2
        // each; the rest take one each, and 15 means restart.
        switch (in.Range(0, 15)) {
            case 0:
            case 1: script += "click " + Control(in, controls); break;
            case 2: script += "focus " + Control(in, controls); break;
            case 3:
                script += "select " + Control(in, controls) + " " + std::to_string(in.Range(0, 40)) +
                          " " + std::to_string(in.Range(-1, 40));
                break;
            case 4:
            case 5:
            case 6: script += "type " + Quote(Text(in)); break;
            case 7:
            case 8: script += "paste " + Quote(Text(in)); break;
            case 9:
            case 10: script += std::string("key ") + in.Pick(kKeys); break;
            case 11: {
                script += "drop " + Path(in);
                if (in.Bool()) script += " " + Path(in);
                // One draw in eight drops onto the title instead of a control.
                script += in.Range(0, 7) == 0 ? " title" : " " + Control(in, controls);
                break;
            }
            case 12: {
                const int answer = in.Range(0, 2);
                // Answers 0, 1 and 2 give cancel, an empty path and a drawn path, in that order.
                script += answer == 0   ? std::string("filedialog cancel")
                          : answer == 1 ? std::string("filedialog \"\"")
                                        : "filedialog " + Path(in);
                break;
            }
            case 13: script += in.Bool() ? "clipboard busy" : "clipboard free"; break;
            case 14:
                if (in.Bool()) script += "file " + Quote(in.Bool() ? u"$TMP/a" : u"$TMP/b") + " " + Quote(Bytes(in));
                else script += "sysmenu about";
                break;
            default: script += "restart"; break;
        }
        script += "\n";
    }
    return script;
}

}  // namespace fuzz
