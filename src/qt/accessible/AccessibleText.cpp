#include "qt/accessible/AccessibleText.h"

#include "qt/desktop/Translation.h"

namespace qtfront {

namespace {

// Characters written without blanks between them in Chinese text.
bool IsWide(QChar c) { return c.unicode() >= 0x2E80; }

QString WithoutMnemonics(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

QString Spoken(const QString& text) {
    const QString plain = WithoutMnemonics(text).simplified();
    QString spoken;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const bool gap = plain[i] == u' ' && i > 0 && i + 1 < plain.size();
        if (gap && IsWide(plain[i - 1]) && IsWide(plain[i + 1])) continue;
        spoken += plain[i];
    }
    return spoken;
}

}  // namespace

QString AccessibleText(const QString& programText) {
    // The translation knows the program's texts as they are written.
    return Spoken(UiText(programText));
}

QString AccessibleText(const std::u16string& programText) {
    return AccessibleText(QString::fromStdU16String(programText));
}

}  // namespace qtfront
