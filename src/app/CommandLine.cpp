#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

#include "platform/CodePage.h"

namespace {

constexpr int kUsageError = 2;

[[noreturn]] void Refuse(const QString& message) {
    const QString program = QCoreApplication::applicationName().toLower();
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", qPrintable(program),
                 qPrintable(message), qPrintable(program));
    std::exit(kUsageError);
}

unsigned ReadCodePage(const QString& value) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(value).hasMatch())
        Refuse(QStringLiteral("--code-page: \"%1\" is not a code page number").arg(value));
    bool inRange = false;
    const unsigned codePage = value.toUInt(&inRange);
    if (!inRange || !platform::IsCodePageKnown(codePage))
        Refuse(QStringLiteral("--code-page: code page %1 is unknown to the converters "
                              "(known are for example 874, 932, 936, 949, 950 and 1250 to 1258)")
                   .arg(value));
    return codePage;
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A 64-bit register edited bit by bit, in hex and in decimal, with bit operations, byte orders, "
        "a text's UTF-16, ANSI and UTF-8 bytes and its digests."));
    const QCommandLineOption codePage(QStringList{QStringLiteral("code-page")},
                                      QStringLiteral("Runs with ANSI code page <N> (for example 936 or 1252) "
                                                     "instead of the one of the locale."),
                                      QStringLiteral("N"));
    parser.addOption(codePage);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    if (!parser.parse(arguments)) Refuse(parser.errorText());
    if (parser.isSet(help)) parser.showHelp(0);
    if (parser.isSet(version)) parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        Refuse(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst()));

    CommandLine line;
    if (parser.isSet(codePage)) line.codePage = ReadCodePage(parser.value(codePage));
    return line;
}
