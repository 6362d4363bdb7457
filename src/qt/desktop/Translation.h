// The language the window speaks. The program's own texts are Chinese and are
// the source texts of its translations: a Chinese window shows them exactly,
// an English one shows their English translation, looked up when a text is
// drawn. Qt's own texts (dialog buttons, the file dialog) follow the same
// language through Qt's translations.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace qtfront {

enum class UiLanguage { Chinese, English };

// Chinese for "zh" and English for "en", in any case and with a region
// ("en_US", "zh-CN", "EN"), as --lang takes them; nothing for any other word.
std::optional<UiLanguage> LanguageFromName(const QString& name);
// The person's interface languages (QLocale::uiLanguages, most wanted first)
// walked in order: the first Chinese or English entry decides; a list with
// neither gives English; C and POSIX alone (no language) give Chinese.
UiLanguage LanguageForUiLanguages(const QStringList& uiLanguages);

// Installs the translators of the language into the application: the
// program's own and Qt's (zh_TW's for a Traditional Chinese locale, else
// zh_CN's). Installing another language replaces them.
void InstallTranslations(UiLanguage language);
UiLanguage CurrentLanguage();

// The text a person sees for one of the program's own texts. A text the
// translation lacks is looked up once more with its numbers taken out
// ("不要多于 18 个" as "不要多于 %1 个") and the numbers put back.
QString UiText(const std::u16string& text);
QString UiText(const QString& text);
// Whether the current translation has the text (the check the tests make
// for every text the English window shows).
bool HasTranslation(const QString& text);

// Whether a text holds a character of the CJK scripts.
bool HasCjk(const QString& text);

}  // namespace qtfront
