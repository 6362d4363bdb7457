// The language the native window speaks. The program's own texts are
// Chinese and are the source texts of its translation: a Chinese window
// shows them exactly, an English one their English translation, looked up
// when a text is shown. The table is generated at build time from the same
// translation file the Qt front end builds into its program, and is looked
// up by the same rules.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace win32 {

enum class UiLanguage { Chinese, English };

struct TranslationEntry {
    std::u16string_view source;
    std::u16string_view translation;
};

// The English translation, sorted by source text (generated).
std::span<const TranslationEntry> EnglishTable();

// Chinese for "zh" and English for "en", in any case and with a region
// ("en_US", "zh-CN", "EN"), as --lang takes them; nothing for any other word.
std::optional<UiLanguage> LanguageFromName(std::u16string_view name);
// English for an English user-interface language (a LANGID), Chinese for
// every other.
UiLanguage LanguageForLangId(unsigned short langId);
// The user's interface language as Windows has it.
UiLanguage SystemUiLanguage();

// Chinese until set.
void SetUiLanguage(UiLanguage language);
UiLanguage CurrentUiLanguage();

// The text a person sees for one of the program's own texts, in the current
// language. A text the translation lacks is looked up once more with its
// numbers taken out ("不要多于 18 个" as "不要多于 %1 个") and the numbers put
// back; a text it lacks either way, or one with no Chinese in it, stays.
std::u16string UiText(std::u16string_view text);
// The same lookup in a given table.
std::u16string Translate(std::span<const TranslationEntry> table, std::u16string_view text);

// The text with its lowest-numbered "%N" markers replaced by the value.
std::u16string Arg(std::u16string_view pattern, std::u16string_view value);

// Whether a text holds a character of the CJK scripts.
bool HasCjk(std::u16string_view text);

}  // namespace win32
