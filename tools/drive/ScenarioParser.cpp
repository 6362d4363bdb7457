/*
 * Turns a scenario file's bytes into a list of steps, or into a list of per-line errors.
 * ParseScenario strips a UTF-8 byte order mark, splits the text on LF and drops a trailing CR. It
 * gives each line to ParseLine, which decodes the line strictly, tokenizes it into bare words and
 * quoted strings, and looks the first word up in kWords. Each entry's read function pulls that
 * word's arguments through an Args reader, which stops at the first problem and appends the word's
 * form to the message. Blank and comment lines yield neither a step nor an error.
 */
#include "ScenarioParser.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "QuotedText.h"
#include "dialog/Resources.h"
#include "platform/WinTypes.h"

namespace drive {

namespace {

struct Token {
    bool quoted = false;
    std::string word;     // a bare word, UTF-8
    std::u16string text;  // a string's code units
};

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

std::string ToUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

int HexValue(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return -1;
}

// Splits a line into bare words and strings; an empty result for a blank or
// comment line.
std::optional<std::vector<Token>> Tokenize(std::u32string_view line, std::string& why) {
    // A '#' starts a comment only as the first token; later, as in type #, it is part of a bare
    // word.
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        if (tokens.empty() && line[i] == U'#') break;
        Token t;
        // A bare word runs to the next blank; a quote inside it is rejected rather than starting a
        // string, so a"b is an error.
        if (line[i] != U'"') {
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) {
                if (line[i] == U'"') {
                    why = "a string must stand apart, with a blank before its opening quote";
                    return std::nullopt;
                }
                ++i;
            }
            t.word = ToUtf8(line.substr(start, i - start));
            tokens.push_back(std::move(t));
            continue;
        }
        t.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char32_t c = line[i++];
            if (c == U'"') {
                closed = true;
                break;
            }
            if (c != U'\\') {
                // Characters above U+FFFF are stored as a surrogate pair; for example, U+1F600
                // becomes D83D DE00.
                if (c >= 0x10000) {
                    t.text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                    t.text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                } else {
                    t.text += static_cast<char16_t>(c);
                }
                continue;
            }
            // A backslash as the line's last character leaves closed false, so the line is
            // reported as having no closing quote.
            if (i == line.size()) break;
            const char32_t e = line[i++];
            switch (e) {
                case U'"': t.text += u'"'; break;
                case U'\\': t.text += u'\\'; break;
                case U'r': t.text += u'\r'; break;
                case U'n': t.text += u'\n'; break;
                case U't': t.text += u'\t'; break;
                // Exactly four digits are read and any value is kept, including lone surrogates
                // and U+0000; a fifth hex digit stays as ordinary text.
                case U'u': {
                    unsigned unit = 0;
                    for (int k = 0; k < 4; ++k) {
                        const int v = i < line.size() ? HexValue(line[i]) : -1;
                        if (v < 0) {
                            why = "\\u needs exactly four hex digits";
                            return std::nullopt;
                        }
                        unit = unit * 16 + static_cast<unsigned>(v);
                        ++i;
                    }
                    t.text += static_cast<char16_t>(unit);
                    break;
                }
                default:
                    why = "unknown escape \\" + ToUtf8(std::u32string(1, e)) +
                          " in a string (known: \\\" \\\\ \\r \\n \\t \\uXXXX)";
                    return std::nullopt;
            }
        }
        if (!closed) {
            why = "the string has no closing quote";
            return std::nullopt;
        }
        // A string followed directly by another character, as in "a"b, is rejected, so tokens stay
        // separated by blanks.
        if (i < line.size() && !IsBlank(line[i])) {
            why = "a string must stand apart, with a blank after its closing quote";
            return std::nullopt;
        }
        tokens.push_back(std::move(t));
    }
    // An empty vector here means a blank or comment line; errors come back as nullopt with why
    // set.
    return tokens;
}

// Non-negative decimal number in its plain form, below one thousand million.
std::optional<int> PlainNumber(std::string_view s) {
    // Allowing at most nine digits keeps the value below 1,000,000,000, so it fits an int without
    // overflow checks.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Leading zeros are refused, so 007 is not read as 7, while 0 alone is accepted.
    if (s.size() > 1 && s[0] == '0') return std::nullopt;
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// An id of -1 is never accepted, even if some template control carries it.
bool IsControlOfMainDialog(int id) {
    const auto& controls = MainDialogTemplate().controls;
    return id != -1 && std::any_of(controls.begin(), controls.end(), [id](const auto& c) { return c.id == id; });
}

struct KeyName {
    const char* name;
    platform::UINT vk;
    bool ctrl;
};

// Each name maps to a virtual-key code; CtrlA is the only entry sent with Ctrl held, and it uses
// 'A' as its key code.
constexpr KeyName kKeys[] = {
    {"Left", platform::VK_LEFT, false},     {"Right", platform::VK_RIGHT, false},
    {"Up", platform::VK_UP, false},         {"Down", platform::VK_DOWN, false},
    {"Enter", platform::VK_RETURN, false},  {"Escape", platform::VK_ESCAPE, false},
    {"Tab", platform::VK_TAB, false},       {"Backspace", platform::VK_BACK, false},
    {"Delete", platform::VK_DELETE, false}, {"Home", platform::VK_HOME, false},
    {"End", platform::VK_END, false},       {"CtrlA", 'A', true},
};

// Reads the arguments of one word in order; the first problem is kept in
// `why` and every later read fails.
class Args {
public:
    // The form is kept so it can be appended to the first error, so each message shows the word's
    // full syntax; the tokens are held by reference and must outlive this reader.
    Args(const std::vector<Token>& tokens, const char* form) : tokens_(tokens), form_(form) {}

    bool Failed() const { return !why_.empty(); }
    const std::string& Why() const { return why_; }
    std::size_t Left() const { return tokens_.size() - next_; }
    bool NextIsString() const { return next_ < tokens_.size() && tokens_[next_].quoted; }

    // Accepts either bitN, mapped through kBitCellIds, or a plain number that must be a control of
    // the main dialog; for example, bit5 sets control to kBitCellIds[5] and controlName to "bit5".
    bool Control(Step& step, const char* what = "ID") {
        const Token* t = Bare(what);
        if (!t) return false;
        std::optional<int> id;
        if (t->word.rfind("bit", 0) == 0) {
            const auto bit = PlainNumber(std::string_view(t->word).substr(3));
            // bit64 and above, and forms such as bit05 or bit alone, fail here, because
            // PlainNumber rejects them or the index is out of range.
            if (bit && *bit < 64) id = kBitCellIds[static_cast<std::size_t>(*bit)];
            else return Fail("\"" + t->word + "\" is not a bit cell (bit0 to bit63)");
        } else {
            id = PlainNumber(t->word);
            if (!id)
                return Fail(std::string(what) + " must be a control number or bit0 to bit63, not \"" + t->word + "\"");
            if (!IsControlOfMainDialog(*id)) return Fail("the main dialog has no control " + t->word);
        }
        step.control = *id;
        step.controlName = t->word;
        return true;
    }

    // A number from `min` on; -1 is allowed when `min` is -1.
    bool Number(int& value, const char* what, int min = 0) {
        const Token* t = Bare(what);
        if (!t) return false;
        // Only the exact word -1 passes when min is negative; any other negative form fails in
        // PlainNumber.
        if (min < 0 && t->word == "-1") {
            value = -1;
            return true;
        }
        const auto v = PlainNumber(t->word);
        if (!v || *v < min)
            return Fail(std::string(what) + " must be a number" + (min < 0 ? " or -1" : "") + ", not \"" + t->word +
                        "\"");
        value = *v;
        return true;
    }

    // Unlike the bare-word readers, this one consumes a quoted token and refuses a bare one.
    bool String(std::u16string& text, const char* what) {
        if (Failed()) return false;
        if (next_ == tokens_.size()) return Fail(std::string("missing ") + what);
        const Token& t = tokens_[next_++];
        if (!t.quoted) return Fail(std::string(what) + " must be a string in double quotes, not \"" + t.word + "\"");
        text = t.text;
        return true;
    }

    // When nothing matches, the message lists every choice, built up during the scan.
    bool OneOf(std::string& out, const char* what, std::initializer_list<const char*> choices) {
        const Token* t = Bare(what);
        if (!t) return false;
        std::string list;
        for (const char* c : choices) {
            if (t->word == c) {
                out = c;
                return true;
            }
            list += list.empty() ? "" : ", ";
            list += c;
        }
        return Fail(std::string(what) + " must be one of " + list + ", not \"" + t->word + "\"");
    }

    bool Key(Step& step) {
        const Token* t = Bare("NAME");
        if (!t) return false;
        std::string list;
        for (const auto& k : kKeys) {
            if (t->word == k.name) {
                step.option = k.name;
                step.vk = k.vk;
                step.ctrl = k.ctrl;
                return true;
            }
            list += list.empty() ? "" : ", ";
            list += k.name;
        }
        return Fail("unknown key \"" + t->word + "\" (keys: " + list + ")");
    }

    // Takes the next argument when it is this plain word.
    bool TakeWord(const char* word) {
        // Neither fails nor records an error when the word is absent, so the caller can try
        // another reading of the same token.
        if (Failed() || next_ == tokens_.size() || tokens_[next_].quoted || tokens_[next_].word != word) return false;
        ++next_;
        return true;
    }

    // No argument may follow.
    bool End() {
        // Every read function in kWords ends with this, so extra arguments after a valid form are
        // an error.
        if (Failed()) return false;
        if (next_ < tokens_.size()) return Fail("too many arguments");
        return true;
    }

    bool Fail(std::string why) {
        // Only the first problem is kept; later calls still return false but leave why_ alone, so
        // the message names the earliest bad argument.
        if (why_.empty()) why_ = std::move(why) + " (the form is: " + form_ + ")";
        return false;
    }

private:
    // Advances past the token before checking it, so a rejected string is still consumed; later
    // reads fail anyway because why_ is set.
    const Token* Bare(const char* what) {
        if (Failed()) return nullptr;
        if (next_ == tokens_.size()) {
            Fail(std::string("missing ") + what);
            return nullptr;
        }
        const Token& t = tokens_[next_++];
        if (t.quoted) {
            Fail(std::string(what) + " must be a plain word, not the string " + Quote(t.text));
            return nullptr;
        }
        return &t;
    }

    const std::vector<Token>& tokens_;
    const char* form_;
    // Starts at 1 because token 0 is the word itself.
    std::size_t next_ = 1;
    std::string why_;
};

// The 64 symbols of expect-cells, bit 63 first, missing leading ones blank.
bool ReadCells(Args& args, Step& step) {
    std::u16string written;
    if (!args.String(written, "CELLS")) return false;
    std::u16string cells;
    // Blanks are dropped so that cells can be grouped, as in "1010 0000"; only 1, 0 and . remain.
    for (char16_t c : written) {
        if (c == u' ' || c == u'\t') continue;
        if (c != u'0' && c != u'1' && c != u'.')
            return args.Fail("CELLS may hold only 1, 0, . and blanks, not " + Quote(std::u16string(1, c)));
        cells += c;
    }
    if (cells.size() > 64) return args.Fail("CELLS has " + std::to_string(cells.size()) + " symbols, more than 64");
    // Short input is padded on the left with '.', so "101" becomes 61 dots followed by 101, with
    // its last symbol at bit 0.
    step.text = std::u16string(64 - cells.size(), u'.') + cells;
    return true;
}

bool ReadFileContent(Args& args, Step& step) {
    if (!args.String(step.text, "CONTENT")) return false;
    for (char16_t c : step.text) {
        if (c > 0xFF) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%04X", unsigned(c));
            return args.Fail(std::string("CONTENT holds the code unit U+") + buf +
                             ", above 255: each code unit is one byte");
        }
    }
    return true;
}

// mayBeEmpty lets filedialog accept "" as an answer; every other path must be non-empty.
bool ReadPath(Args& args, Step& step, const char* what = "PATH", bool mayBeEmpty = false) {
    std::u16string path;
    if (!args.String(path, what)) return false;
    if (path.empty() && !mayBeEmpty) return args.Fail(std::string(what) + " must not be empty");
    step.paths.push_back(std::move(path));
    return true;
}

// Ties a scenario word to its Word value, its syntax for messages and a reader that fills a Step
// from the arguments.
struct WordSpec {
    const char* name;
    Word word;
    const char* form;
    bool (*read)(Args&, Step&);
};

// Searched in order by exact name, and the first match is used.
const WordSpec kWords[] = {
    {"codepage", Word::Codepage, "codepage N",
     [](Args& a, Step& s) {
         if (!a.Number(s.a, "N")) return false;
         // Number has already refused negatives, so this check only has to refuse 0 and values
         // above 65535.
         if (s.a == 0 || s.a > 65535) return a.Fail("N must be a code page from 1 to 65535");
         return a.End();
     }},
    {"restart", Word::Restart, "restart", [](Args& a, Step&) { return a.End(); }},
    {"filedialog", Word::FileDialog, "filedialog \"PATH\" | filedialog \"\" | filedialog cancel",
     [](Args& a, Step& s) {
         // An empty path: the dialog is confirmed without naming a file.
         if (a.NextIsString()) return ReadPath(a, s, "PATH", true) && a.End();
         // A bare word other than cancel, or no argument at all, fails with the form shown.
         return a.OneOf(s.option, "the answer", {"cancel"}) && a.End();
     }},
    {"clipboard", Word::Clipboard, "clipboard busy | clipboard free",
     [](Args& a, Step& s) { return a.OneOf(s.option, "the state", {"busy", "free"}) && a.End(); }},
    {"file", Word::File, "file \"PATH\" \"CONTENT\"",
     [](Args& a, Step& s) { return ReadPath(a, s) && ReadFileContent(a, s) && a.End(); }},
    {"rmfile", Word::RmFile, "rmfile \"PATH\"", [](Args& a, Step& s) { return ReadPath(a, s) && a.End(); }},
    {"click", Word::Click, "click ID", [](Args& a, Step& s) { return a.Control(s) && a.End(); }},
    {"focus", Word::Focus, "focus ID", [](Args& a, Step& s) { return a.Control(s) && a.End(); }},
    {"select", Word::Select, "select ID A B",
     [](Args& a, Step& s) { return a.Control(s) && a.Number(s.a, "A") && a.Number(s.b, "B", -1) && a.End(); }},
    {"type", Word::Type, "type \"TEXT\"", [](Args& a, Step& s) { return a.String(s.text, "TEXT") && a.End(); }},
    {"paste", Word::Paste, "paste \"TEXT\"", [](Args& a, Step& s) { return a.String(s.text, "TEXT") && a.End(); }},
    {"key", Word::Key, "key NAME", [](Args& a, Step& s) { return a.Key(s) && a.End(); }},
    {"drop", Word::Drop, "drop \"PATH\" [\"PATH2\" ...] ID | drop \"PATH\" [\"PATH2\" ...] title",
     [](Args& a, Step& s) {
         // Takes at least one path, then any further strings as paths; the target follows them.
         if (!ReadPath(a, s)) return false;
         while (a.NextIsString())
             if (!ReadPath(a, s)) return false;
         // Checked before TakeWord, because TakeWord says nothing when the arguments run out.
         if (a.Left() == 0) return a.Fail("missing ID or title after the paths");
         if (a.TakeWord("title")) {
             s.option = "title";
             return a.End();
         }
         // Anything that is not the word title must be a control, so the error names both choices.
         return a.Control(s, "ID or title") && a.End();
     }},
    {"sysmenu", Word::SysMenu, "sysmenu about",
     [](Args& a, Step& s) { return a.OneOf(s.option, "the item", {"about"}) && a.End(); }},
    {"expect", Word::Expect, "expect ID \"TEXT\"",
     [](Args& a, Step& s) { return a.Control(s) && a.String(s.text, "TEXT") && a.End(); }},
    {"expect-sel", Word::ExpectSel, "expect-sel ID A B",
     [](Args& a, Step& s) {
         if (!(a.Control(s) && a.Number(s.a, "A") && a.Number(s.b, "B"))) return false;
         // Equal A and B is allowed, meaning an empty selection at that point.
         if (s.a > s.b) return a.Fail("A must not be after B: a selection is read from its start to its end");
         return a.End();
     }},
    {"expect-focus", Word::ExpectFocus, "expect-focus ID", [](Args& a, Step& s) { return a.Control(s) && a.End(); }},
    {"expect-check", Word::ExpectCheck, "expect-check ID 0 | expect-check ID 1",
     [](Args& a, Step& s) {
         if (!(a.Control(s) && a.OneOf(s.option, "the state", {"0", "1"}))) return false;
         // The word is also kept in option, while a holds it as 0 or 1.
         s.a = s.option == "1" ? 1 : 0;
         return a.End();
     }},
    {"expect-cells", Word::ExpectCells, "expect-cells \"CELLS\"",
     [](Args& a, Step& s) { return ReadCells(a, s) && a.End(); }},
    {"expect-balloon", Word::ExpectBalloon, "expect-balloon ID \"TEXT\"",
     [](Args& a, Step& s) { return a.Control(s) && a.String(s.text, "TEXT") && a.End(); }},
    {"expect-no-balloon", Word::ExpectNoBalloon, "expect-no-balloon", [](Args& a, Step&) { return a.End(); }},
    {"expect-messagebox", Word::ExpectMessageBox, "expect-messagebox \"TEXT\"",
     [](Args& a, Step& s) { return a.String(s.text, "TEXT") && a.End(); }},
    {"expect-no-messagebox", Word::ExpectNoMessageBox, "expect-no-messagebox", [](Args& a, Step&) { return a.End(); }},
    {"expect-clipboard", Word::ExpectClipboard, "expect-clipboard \"TEXT\"",
     [](Args& a, Step& s) { return a.String(s.text, "TEXT") && a.End(); }},
    {"expect-modal", Word::ExpectModal, "expect-modal about | ascii | none",
     [](Args& a, Step& s) { return a.OneOf(s.option, "the window", {"about", "ascii", "none"}) && a.End(); }},
    {"expect-calculator", Word::ExpectCalculator, "expect-calculator N",
     [](Args& a, Step& s) { return a.Number(s.a, "N") && a.End(); }},
    {"expect-window", Word::ExpectWindow, "expect-window collapsed | expect-window expanded",
     [](Args& a, Step& s) { return a.OneOf(s.option, "the state", {"collapsed", "expanded"}) && a.End(); }},
    {"dump", Word::Dump, "dump", [](Args& a, Step&) { return a.End(); }},
};

// Parses one line; no step for a blank or comment line.
std::optional<Step> ParseLine(std::string_view bytes, int lineNumber, std::string& why) {
    // The whole line is decoded first, so badAt is a byte offset within the line, shown one-based.
    std::u32string line;
    std::size_t badAt = 0;
    if (!DecodeUtf8(bytes, line, badAt)) {
        why = "not valid UTF-8 (at byte " + std::to_string(badAt + 1) + " of the line)";
        return std::nullopt;
    }
    const auto tokens = Tokenize(line, why);
    // A tokenizer error returns nullopt with why set; an empty token list returns nullopt with why
    // empty, which ParseScenario treats as nothing to report.
    if (!tokens || tokens->empty()) return std::nullopt;
    const Token& first = tokens->front();
    if (first.quoted) {
        why = "a line must start with a word, not the string " + Quote(first.text);
        return std::nullopt;
    }
    for (const auto& spec : kWords) {
        if (first.word != spec.name) continue;
        Step step;
        step.line = lineNumber;
        step.word = spec.word;
        Args args(*tokens, spec.form);
        if (!spec.read(args, step)) {
            why = args.Why();
            return std::nullopt;
        }
        return step;
    }
    // An unknown word is reported without any form, since no entry matched.
    why = "unknown word \"" + first.word + "\"";
    return std::nullopt;
}

}  // namespace

ParsedScenario ParseScenario(std::string_view source) {
    ParsedScenario result;
    // A UTF-8 byte order mark at the very start is skipped so that it does not make the first word
    // unknown.
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
    int lineNumber = 0;
    // Every line is counted, blank and comment lines too, so errors point at the right line; a
    // final newline adds no empty line.
    while (!source.empty()) {
        ++lineNumber;
        const std::size_t eol = source.find('\n');
        std::string_view line = source.substr(0, eol);
        source.remove_prefix(eol == std::string_view::npos ? source.size() : eol + 1);
        // Only one CR before the LF is removed, so CRLF files parse the same as LF files.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string why;
        // Errors do not stop parsing, so every malformed line is reported, and steps from good
        // lines are still collected.
        if (auto step = ParseLine(line, lineNumber, why)) result.steps.push_back(std::move(*step));
        else if (!why.empty()) result.errors.push_back({lineNumber, std::move(why)});
    }
    return result;
}

}  // namespace drive
