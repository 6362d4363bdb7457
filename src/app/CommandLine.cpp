/*
 * Reads the program's arguments with Qt's parser: an ANSI code page for this run, the window
 * language, and a hidden flag to exit once shown; help and version print and end the process. Any
 * bad input goes to Refuse, which prints the message and a pointer to --help on stderr and exits
 * with status 2. LanguageArgument scans for --lang alone, without the parser and without refusing
 * anything.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

#include "platform/CodePage.h"

using qtfront::UiText;

namespace {

constexpr int kUsageError = 2;

QString Text(const char* chinese) { return UiText(QString::fromUtf8(chinese)); }

[[noreturn]] void Refuse(const QString& message) {
    // The application name, lowercased, stands for the program in both lines of the message.
    const QString program = QCoreApplication::applicationName().toLower();
    std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(program), qPrintable(message),
                 qPrintable(Text("请用“%1 --help”查看更多信息。").arg(program)));
    std::exit(kUsageError);
}

unsigned ReadCodePage(const QString& value) {
    // Digits only, so signs, spaces and hexadecimal forms are refused before conversion.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(value).hasMatch()) Refuse(Text("--code-page：“%1”不是代码页编号").arg(value));
    bool inRange = false;
    // A value too big for unsigned, such as 4294967296, leaves inRange false.
    const unsigned codePage = value.toUInt(&inRange);
    if (!inRange || !platform::IsCodePageKnown(codePage))
        Refuse(Text("--code-page：转换器不认识代码页 %1（认识的例如 874、932、936、949、950 和 1250 到 1258）")
                   .arg(value));
    return codePage;
}

}  // namespace

std::optional<qtfront::UiLanguage> LanguageArgument(const QStringList& arguments) {
    static const QString option = QStringLiteral("--lang");
    // Starts at 1 to skip the program name; "--" ends the options.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) break;
        // Takes both "--lang en" and "--lang=en"; the first one found wins. A trailing "--lang"
        // with no value is passed over.
        if (a == option && i + 1 < arguments.size()) return qtfront::LanguageFromName(arguments[i + 1]);
        if (a.startsWith(option + QLatin1Char('='))) return qtfront::LanguageFromName(a.mid(option.size() + 1));
    }
    return std::nullopt;
}

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Text("逐位编辑 64 位数值，十六进制与十进制互转，位操作与运算，字节序转换；文本的 UTF-16、ANSI 和 UTF-8 "
             "字节及其摘要。"));
    const QCommandLineOption codePage(QStringList{QStringLiteral("code-page")},
                                      Text("本次运行使用 ANSI 代码页 <N>（例如 936 或 1252），"
                                           "代替窗口中选定的或区域设置的代码页。"),
                                      QStringLiteral("N"));
    parser.addOption(codePage);
    const QCommandLineOption lang(QStringList{QStringLiteral("lang")},
                                  Text("窗口的语言：zh（中文）或 en（英文）；不给出时按桌面的界面语言。"),
                                  QStringLiteral("zh|en"));
    parser.addOption(lang);
    // Hidden from --help; the start-up benchmark passes it to time the first frame.
    QCommandLineOption exitWhenShown(QStringList{QStringLiteral("exit-when-shown")}, QString());
    exitWhenShown.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(exitWhenShown);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    // Unknown options and missing values end here with the parser's own message.
    if (!parser.parse(arguments)) Refuse(parser.errorText());
    // showHelp and showVersion both end the process, so neither returns.
    if (parser.isSet(help)) parser.showHelp(0);
    if (parser.isSet(version)) parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        Refuse(Text("多余的参数“%1”").arg(parser.positionalArguments().constFirst()));

    CommandLine line;
    line.exitWhenShown = parser.isSet(exitWhenShown);
    // Options not given keep CommandLine's defaults.
    if (parser.isSet(codePage)) line.codePage = ReadCodePage(parser.value(codePage));
    if (parser.isSet(lang)) {
        line.language = qtfront::LanguageFromName(parser.value(lang));
        if (!line.language) Refuse(Text("--lang：“%1”既不是 zh 也不是 en").arg(parser.value(lang)));
    }
    return line;
}
