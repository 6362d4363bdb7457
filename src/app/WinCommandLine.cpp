/*
 * Splits and reads the Windows command line the way the Qt program reads its own, producing a
 * CommandLine whose outcome says whether to run, print help or the version, or refuse.
 * ProcessArguments gets the arguments, and LanguageArgument picks out --lang early so that every
 * later text is already translated. ReadCommandLine scans all the arguments, then decides in this
 * order: help, version, stray arguments, the code page, the language. Refusals and the help text
 * are built here with the Linux program's wording and layout.
 */
#include "app/WinCommandLine.h"

#include "platform/CodePage.h"
#include "platform/WideText.h"
#include "win32/SystemHeaders.h"

namespace winapp {

using win32::Arg;
using win32::UiText;

namespace {

// The status of every refusal; help and version keep the default 0.
constexpr int kUsageError = 2;
constexpr char16_t kProgram[] = u"bitwright";
// Qt's help, which the Linux program prints: lines of at most 79 columns.
constexpr std::size_t kLineWidth = 79;

struct Option {
    std::u16string_view names;  // as the help lists them
    std::u16string_view value;  // the value's name; empty for none
    const char16_t* description;
};

// Descriptions stay in Chinese here and are translated when the help is built, so the help follows
// the language set before the line is read.
const Option kOptions[] = {
    {u"--code-page", u"N", u"本次运行使用 ANSI 代码页 <N>（例如 936 或 1252），代替窗口中选定的或区域设置的代码页。"},
    {u"--lang", u"zh|en", u"窗口的语言：zh（中文）或 en（英文）；不给出时按桌面的界面语言。"},
    {u"-h, --help", u"", u"在命令行选项上显示帮助。"},
    {u"-v, --version", u"", u"显示版本信息。"},
};

CommandLine Refusal(const std::u16string& message) {
    CommandLine line;
    line.outcome = CommandLine::Outcome::Refused;
    line.status = kUsageError;
    // Two lines: the reason after the program's name, then a pointer to --help.
    line.text = std::u16string(kProgram) + u": " + message + u"\n" +
                Arg(UiText(u"请用“%1 --help”查看更多信息。"), kProgram) + u"\n";
    return line;
}

// The description in lines of the room left of the names' column, broken
// at spaces where it can be.
std::vector<std::u16string_view> Wrapped(std::u16string_view text, std::size_t room) {
    std::vector<std::u16string_view> lines;
    while (text.size() > room) {
        // Finds the last space at or before index room. For example, with room 10, "aaaa bbbbbbbb
        // cc" gives "aaaa", then "bbbbbbbb", then "cc".
        std::size_t cut = text.rfind(u' ', room);
        // A space at index 0 is not used, because it would produce an empty line.
        const bool atSpace = cut != std::u16string_view::npos && cut > 0;
        // With no space in reach, the line is cut hard at room characters, even in the middle of a
        // word.
        if (!atSpace) cut = room;
        lines.push_back(text.substr(0, cut));
        text.remove_prefix(cut + (atSpace ? 1 : 0));
    }
    lines.push_back(text);
    return lines;
}

std::u16string HelpText() {
    std::u16string help = Arg(UiText(u"用法：%1 [选项]"), kProgram) + u"\n";
    help += UiText(u"逐位编辑 64 位数值，十六进制与十进制互转，位操作与运算，字节序转换；文本的 UTF-16、ANSI 和 UTF-8 "
                   "字节及其摘要。");
    help += u"\n\n" + UiText(u"选项：") + u"\n";
    std::vector<std::u16string> names;
    std::size_t width = 0;
    for (const Option& option : kOptions) {
        std::u16string name(option.names);
        if (!option.value.empty()) name += u" <" + std::u16string(option.value) + u">";
        width = std::max(width, name.size());
        names.push_back(std::move(name));
    }
    // Two blanks before the names and two after the longest.
    const std::size_t indent = 2 + width + 2;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::u16string description = UiText(kOptions[i].description);
        std::u16string first = u"  " + names[i];
        // No name is longer than width, so resize only pads the first line out to the description
        // column.
        first.resize(indent, u' ');
        bool firstLine = true;
        for (const std::u16string_view part : Wrapped(description, kLineWidth - indent)) {
            help += firstLine ? first : std::u16string(indent, u' ');
            help += part;
            help += u'\n';
            firstLine = false;
        }
    }
    return help;
}

bool IsDigits(std::u16string_view text) {
    if (text.empty()) return false;
    for (const char16_t c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The code page a value names, or why it names none.
std::optional<unsigned> ReadCodePage(const std::u16string& value, std::u16string* refusal) {
    if (!IsDigits(value)) {
        *refusal = Arg(UiText(u"--code-page：“%1”不是代码页编号"), value);
        return std::nullopt;
    }
    // Drops leading zeros but keeps at least one digit: "0936" reads as "936", and "000" as "0".
    const std::u16string digits = value.substr(std::min(value.find_first_not_of(u'0'), value.size() - 1));
    std::size_t end = 0;
    const uint32_t codePage = platform::wcstoul(digits, &end, 10);
    // Once the zeros are gone, up to nine digits always fit in 32 bits. Ten digits are taken
    // unless the result is 0xFFFFFFFF, and longer values are refused before IsCodePageKnown sees
    // them.
    const bool inRange = digits.size() < 10 || (digits.size() == 10 && codePage != 0xFFFFFFFF);
    if (!inRange || !platform::IsCodePageKnown(codePage)) {
        *refusal = Arg(
            UiText(u"--code-page：转换器不认识代码页 %1（认识的例如 874、932、936、949、950 和 1250 到 1258）"), value);
        return std::nullopt;
    }
    return codePage;
}

}  // namespace

std::vector<std::u16string> ProcessArguments() {
    std::vector<std::u16string> arguments;
    int count = 0;
    // CommandLineToArgvW applies the system's quoting rules and returns one block, which LocalFree
    // releases after the copies are made; index 0, the program's name, is skipped.
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(win32::FromWide(argv[i], wcslen(argv[i])));
    LocalFree(argv);
    return arguments;
}

std::optional<win32::UiLanguage> LanguageArgument(const std::vector<std::u16string>& arguments) {
    static constexpr std::u16string_view option = u"--lang";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string_view a = arguments[i];
        // Nothing after "--" is an option, just as ReadCommandLine treats it.
        if (a == u"--") break;
        // Returns at the first --lang that has a following argument, whatever that value is, so a
        // later valid --lang is never looked at. A --lang in last place is passed over.
        if (a == option && i + 1 < arguments.size()) return win32::LanguageFromName(arguments[i + 1]);
        // option.size() + 1 skips "--lang=", so "--lang=en" gives "en".
        if (a.starts_with(u"--lang=")) return win32::LanguageFromName(a.substr(option.size() + 1));
    }
    return std::nullopt;
}

CommandLine ReadCommandLine(const std::vector<std::u16string>& arguments) {
    bool help = false;
    bool version = false;
    bool exitWhenShown = false;
    std::optional<std::u16string> codePage;
    std::optional<std::u16string> lang;
    std::vector<std::u16string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string& a = arguments[i];
        if (a == u"--") {
            // Everything after "--" is positional, and any positional argument refuses the line
            // later.
            positional.insert(positional.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              arguments.end());
            break;
        }
        // A lone "-", or anything not starting with '-', is positional.
        if (a.size() < 2 || a[0] != u'-') {
            positional.push_back(a);
            continue;
        }
        if (a[1] != u'-') {
            // Short options, one letter each, several in one word.
            for (const char16_t c : std::u16string_view(a).substr(1)) {
                if (c == u'h') help = true;
                else if (c == u'v') version = true;
                else return Refusal(Arg(UiText(u"未知选项“%1”。"), std::u16string(1, c)));
            }
            continue;
        }
        const std::size_t equals = a.find(u'=');
        // The name runs from after "--" to the '=' or to the end: "--code-page=936" gives the name
        // "code-page" and the inline value "936".
        const std::u16string name = a.substr(2, equals == std::u16string::npos ? std::u16string::npos : equals - 2);
        std::optional<std::u16string> inlineValue;
        if (equals != std::u16string::npos) inlineValue = a.substr(equals + 1);
        if (name == u"code-page" || name == u"lang") {
            std::u16string value;
            if (inlineValue) value = *inlineValue;
            else if (i + 1 < arguments.size()) value = arguments[++i];
            else return Refusal(Arg(UiText(u"“%1”之后缺少值。"), u"--" + name));
            (name == u"lang" ? lang : codePage) = value;
        } else if (name == u"help" || name == u"version") {
            if (inlineValue) return Refusal(Arg(UiText(u"“%1”之后有多余的值。"), u"--" + name));
            (name == u"help" ? help : version) = true;
        } else if (name == u"exit-when-shown" && !inlineValue) {
            exitWhenShown = true;
        } else {
            return Refusal(Arg(UiText(u"未知选项“%1”。"), name));
        }
    }

    CommandLine line;
    // Help wins over version and over every check below, so "--help --code-page x" prints the help
    // without judging x; an unknown option met during the scan has already refused.
    if (help) {
        line.outcome = CommandLine::Outcome::Help;
        line.text = HelpText();
        return line;
    }
    if (version) {
        line.outcome = CommandLine::Outcome::Version;
        line.text = u"Bitwright " + platform::Widen(BITWRIGHT_VERSION) + u"\n";
        return line;
    }
    // Only the first stray argument is named.
    if (!positional.empty()) return Refusal(Arg(UiText(u"多余的参数“%1”"), positional.front()));
    line.exitWhenShown = exitWhenShown;
    if (codePage) {
        std::u16string refusal;
        // The code page is judged before the language, so when both values are bad, only the code
        // page's refusal is shown.
        line.codePage = ReadCodePage(*codePage, &refusal);
        if (!line.codePage) return Refusal(refusal);
    }
    if (lang) {
        line.language = win32::LanguageFromName(*lang);
        if (!line.language) return Refusal(Arg(UiText(u"--lang：“%1”既不是 zh 也不是 en"), *lang));
    }
    return line;
}

}  // namespace winapp
