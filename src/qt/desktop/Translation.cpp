#include "qt/desktop/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <memory>

namespace qtfront {

namespace {

// Every text of the program is in this one context: the same Chinese text
// means the same wherever it is drawn.
constexpr char kContext[] = "Bitwright";

UiLanguage g_language = UiLanguage::Chinese;
std::unique_ptr<QTranslator> g_own;
std::unique_ptr<QTranslator> g_qt;

QString Lookup(const QString& text) {
    return QCoreApplication::translate(kContext, text.toUtf8().constData());
}

QString QtLocaleFor(UiLanguage language) {
    if (language == UiLanguage::English) return {};
    const QString system = QLocale::system().name();
    const bool traditional = system.startsWith(QLatin1String("zh_TW")) || system.startsWith(QLatin1String("zh_HK")) ||
                             QLocale::system().script() == QLocale::TraditionalChineseScript;
    return traditional ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
}

}  // namespace

namespace {

// The language of a tag as people write it: "en", "EN", "en_US", "zh-Hans-CN".
QString PrimaryLanguage(const QString& tag) {
    return tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0).toLower();
}

}  // namespace

std::optional<UiLanguage> LanguageFromName(const QString& name) {
    const QString language = PrimaryLanguage(name);
    if (language == QLatin1String("zh")) return UiLanguage::Chinese;
    if (language == QLatin1String("en")) return UiLanguage::English;
    return std::nullopt;
}

UiLanguage LanguageForUiLanguages(const QStringList& uiLanguages) {
    bool someLanguage = false;
    for (const QString& entry : uiLanguages) {
        const QString language = PrimaryLanguage(entry);
        // C and POSIX name no language.
        if (language.isEmpty() || language == QLatin1String("c") || language == QLatin1String("posix")) continue;
        if (language == QLatin1String("zh")) return UiLanguage::Chinese;
        if (language == QLatin1String("en")) return UiLanguage::English;
        someLanguage = true;
    }
    // A person who reads neither is closer to English than to Chinese; with
    // no language at all the program keeps its own texts.
    return someLanguage ? UiLanguage::English : UiLanguage::Chinese;
}

void InstallTranslations(UiLanguage language) {
    for (auto* translator : {g_own.get(), g_qt.get()})
        if (translator) QCoreApplication::removeTranslator(translator);
    g_own.reset();
    g_qt.reset();
    g_language = language;
    if (language == UiLanguage::English) {
        g_own = std::make_unique<QTranslator>();
        if (g_own->load(QStringLiteral(":/i18n/bitwright_en.qm"))) QCoreApplication::installTranslator(g_own.get());
        else qCritical("bitwright: the English translation is missing");
    }
    // Qt's own texts are English in Qt itself; other languages need theirs.
    const QString qtLocale = QtLocaleFor(language);
    if (!qtLocale.isEmpty()) {
        g_qt = std::make_unique<QTranslator>();
        if (g_qt->load(QStringLiteral("qt_") + qtLocale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(g_qt.get());
    }
}

UiLanguage CurrentLanguage() { return g_language; }

QString UiText(const QString& text) {
    // Every text to translate is Chinese; the rest ("Help", "0x1F") stays.
    if (g_language == UiLanguage::Chinese || !HasCjk(text)) return text;
    const QString found = Lookup(text);
    if (found != text) return found;
    // Numbers the program put into a text of its own.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QStringList numbers;
    QString pattern;
    qsizetype from = 0;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pattern += text.mid(from, m.capturedStart() - from);
        numbers << m.captured();
        pattern += QLatin1Char('%') + QString::number(numbers.size());
        from = m.capturedEnd();
    }
    if (numbers.isEmpty()) return text;
    pattern += text.mid(from);
    QString translated = Lookup(pattern);
    if (translated == pattern) return text;
    for (const QString& n : numbers) translated = translated.arg(n);
    return translated;
}

QString UiText(const std::u16string& text) { return UiText(QString::fromStdU16String(text)); }

bool HasTranslation(const QString& text) { return UiText(text) != text; }

bool HasCjk(const QString& text) {
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // CJK punctuation, kana, the unified ideographs and full-width forms.
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
            (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

}  // namespace qtfront
