/*
 * Holds the process-wide interface language and turns the program's Chinese texts into English
 * through a table sorted by source text. UiText passes a text through unchanged while the language
 * is Chinese. Otherwise Translate tries an exact lookup first, then a lookup with each run of
 * digits replaced by a numbered marker, and Arg puts the numbers back in their original order.
 */
#include "win32/NativeTranslation.h"

#include <algorithm>
#include <vector>

#include "win32/SystemHeaders.h"

namespace win32 {

namespace {

// Read by every UiText call; SetUiLanguage is its only writer.
UiLanguage g_language = UiLanguage::Chinese;

// The binary search needs the table sorted ascending by source, compared as u16string_view does;
// an unsorted table misses entries that are present.
std::optional<std::u16string_view> Find(std::span<const TranslationEntry> table, std::u16string_view text) {
    const auto at = std::lower_bound(table.begin(), table.end(), text,
                                     [](const TranslationEntry& e, std::u16string_view t) { return e.source < t; });
    if (at == table.end() || at->source != text) return std::nullopt;
    return at->translation;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The language of a tag as people write it: "en", "EN", "en_US", "zh-Hans-CN".
std::u16string PrimaryLanguage(std::u16string_view tag) {
    // With no separator, find_first_of gives npos and the whole tag is kept; only ASCII capitals
    // are lowered.
    const std::size_t end = tag.find_first_of(u"-_.");
    std::u16string language(tag.substr(0, end));
    for (char16_t& c : language)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return language;
}

}  // namespace

std::optional<UiLanguage> LanguageFromName(std::u16string_view name) {
    const std::u16string language = PrimaryLanguage(name);
    if (language == u"zh") return UiLanguage::Chinese;
    if (language == u"en") return UiLanguage::English;
    return std::nullopt;
}

// PRIMARYLANGID keeps the low ten bits, so English of any region counts, and every other language
// falls to Chinese.
UiLanguage LanguageForLangId(unsigned short langId) {
    return PRIMARYLANGID(langId) == LANG_ENGLISH ? UiLanguage::English : UiLanguage::Chinese;
}

UiLanguage SystemUiLanguage() { return LanguageForLangId(GetUserDefaultUILanguage()); }

void SetUiLanguage(UiLanguage language) { g_language = language; }

UiLanguage CurrentUiLanguage() { return g_language; }

std::u16string UiText(std::u16string_view text) {
    if (g_language == UiLanguage::Chinese) return std::u16string(text);
    return Translate(EnglishTable(), text);
}

std::u16string Translate(std::span<const TranslationEntry> table, std::u16string_view text) {
    // Every text to translate is Chinese; the rest ("Help", "0x1F") stays.
    if (!HasCjk(text)) return std::u16string(text);
    if (const auto found = Find(table, text)) return std::u16string(*found);
    // Numbers the program put into a text of its own.
    std::vector<std::u16string_view> numbers;
    std::u16string pattern;
    // Example: "不要多于 18 个" becomes the pattern "不要多于 %1 个" with numbers {"18"}, and "第 3 行 12 列"
    // becomes "第 %1 行 %2 列".
    for (std::size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            pattern += text[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        numbers.push_back(text.substr(start, i - start));
        pattern += u'%';
        for (const char c : std::to_string(numbers.size())) pattern += static_cast<char16_t>(c);
    }
    if (numbers.empty()) return std::u16string(text);
    const auto found = Find(table, pattern);
    if (!found) return std::u16string(text);
    std::u16string translated(*found);
    // Each call fills the lowest marker left, so the first number always lands on %1 and the
    // second on %2, wherever the translation has moved them.
    for (const std::u16string_view n : numbers) translated = Arg(translated, n);
    return translated;
}

std::u16string Arg(std::u16string_view pattern, std::u16string_view value) {
    // "%1" to "%99": the lowest number present is replaced, every time it
    // stands in the text.
    auto markerAt = [&](std::size_t i, std::size_t* length) {
        // A marker that isn't one returns 0. "%0" also gives 0 and so is copied as it stands. At
        // most two digits are read, so "%123" is marker 12 followed by "3".
        if (pattern[i] != u'%' || i + 1 >= pattern.size() || !IsDigit(pattern[i + 1])) return 0;
        int n = pattern[i + 1] - u'0';
        *length = 2;
        if (i + 2 < pattern.size() && IsDigit(pattern[i + 2])) {
            n = n * 10 + (pattern[i + 2] - u'0');
            *length = 3;
        }
        return n;
    };
    // 100 lies beyond the largest two-digit marker and means that no marker was found.
    int lowest = 100;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::size_t length = 0;
        const int n = markerAt(i, &length);
        if (n > 0) lowest = std::min(lowest, n);
    }
    if (lowest == 100) return std::u16string(pattern);
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size();) {
        std::size_t length = 0;
        // Example: Arg("%2 of %1, %1", "7") gives "%2 of 7, 7".
        if (markerAt(i, &length) == lowest) {
            out += value;
            i += length;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

bool HasCjk(std::u16string_view text) {
    // The check runs over single UTF-16 code units.
    for (const char16_t u : text) {
        // CJK punctuation, kana, the unified ideographs and full-width forms.
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
            (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

}  // namespace win32
