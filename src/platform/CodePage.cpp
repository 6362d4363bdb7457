/*
 * Keeps the process-wide and per-thread ANSI code page and routes text conversions through it.
 * CP_ACP and CP_THREAD_ACP are first resolved to the page they currently name; UTF-8 then goes to
 * the program's own codec and every other page to the converter. The process value is filled on
 * the first GetACP, from the converter's system value or, when that is 0, from the locale
 * variables, which CodePageFromLocale maps by language and script. IsCodePageKnown accepts a page
 * as ANSI only after decoding printable ASCII through it.
 */
#include "platform/CodePage.h"

#include "platform/CodePageConverter.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace platform {
namespace {

std::atomic<unsigned> g_systemCodePage{0};  // 0 until taken from the system or set
thread_local unsigned t_threadCodePage = 0;  // 0 while the thread follows the system

// Turns the two alias values into the page they name at this moment; any other value, an unknown
// one included, passes through unchanged.
unsigned Resolve(unsigned codePage) {
    if (codePage == CP_ACP) {
        return GetACP();
    }
    if (codePage == CP_THREAD_ACP) {
        return GetThreadACP();
    }
    return codePage;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool IsOneOf(const std::string& s, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return s == name; });
}

}  // namespace

// Reads the cached value; on the first call (still 0) it asks the converter, falls back to the
// locale variables, and publishes that only if no SetAnsiCodePage stored one meanwhile, so all
// threads end up with one value.
unsigned GetACP() {
    unsigned codePage = g_systemCodePage.load();
    if (codePage == 0) {
        unsigned fromSystem = converter::SystemCodePage();
        if (fromSystem == 0) fromSystem = CodePageFromEnvironment();
        // Another thread may have set it meanwhile; that setting wins.
        g_systemCodePage.compare_exchange_strong(codePage, fromSystem);
        codePage = g_systemCodePage.load();
    }
    return codePage;
}

// A thread that never set its own page follows the process value, including later changes to it.
unsigned GetThreadACP() {
    return t_threadCodePage != 0 ? t_threadCodePage : GetACP();
}

// Setting the calling thread's value too makes it follow the new page even if it had its own;
// other threads keep any page they set themselves.
void SetAnsiCodePage(unsigned codePage) {
    g_systemCodePage.store(codePage);
    t_threadCodePage = codePage;
}

void SetThreadCodePage(unsigned codePage) {
    t_threadCodePage = codePage;
}

// Example: "sr_RS@latin" gives modifier "latin" and parts {"sr","rs"}, so latin is true and the
// result is 1250; "zh-Hant-TW" gives {"zh","hant","tw"} and 950. The codeset after '.' is dropped
// and plays no part, so "ja_JP.UTF-8" still gives 932.
unsigned CodePageFromLocale(std::string_view localeName) {
    // language[_territory][.codeset][@modifier], or a tag like "zh-Hant-TW".
    std::string_view name = localeName;
    std::string modifier;
    if (size_t at = name.find('@'); at != std::string_view::npos) {
        modifier = Lower(name.substr(at + 1));
        name = name.substr(0, at);
    }
    name = name.substr(0, name.find('.'));
    std::vector<std::string> parts;
    // Splits on both '_' and '-' and lower-cases each part, so "pt-BR" and "pt_br" give the same
    // parts.
    while (!name.empty()) {
        size_t cut = name.find_first_of("_-");
        parts.push_back(Lower(name.substr(0, cut)));
        name = cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
    }
    // An empty name, or one that is only a codeset or modifier, has no language part.
    if (parts.empty()) {
        return 1252;
    }
    const std::string& lang = parts[0];
    // Searches only after the language part, so a language code never matches itself as a script
    // or territory.
    auto has = [&](const char* part) { return std::find(parts.begin() + 1, parts.end(), part) != parts.end(); };
    const bool latin = has("latn") || modifier == "latin";
    const bool cyrillic = has("cyrl") || modifier == "cyrillic";

    if (lang == "zh") {
        return has("hant") || has("tw") || has("hk") || has("mo") ? 950 : 936;
    }
    if (lang == "ja") {
        return 932;
    }
    if (lang == "ko") {
        return 949;
    }
    if (lang == "th") {
        return 874;
    }
    if (lang == "vi") {
        return 1258;
    }
    if (lang == "el") {
        return 1253;
    }
    if (IsOneOf(lang, {"he", "iw", "yi"})) {
        return 1255;
    }
    if (IsOneOf(lang, {"ar", "fa", "ur", "ps", "ug", "sd", "ckb"})) {
        return 1256;
    }
    if (IsOneOf(lang, {"et", "lv", "lt"})) {
        return 1257;
    }
    if (lang == "sr") {
        return latin ? 1250 : 1251;
    }
    if (IsOneOf(lang, {"az", "uz"})) {
        return cyrillic ? 1251 : 1254;
    }
    if (lang == "tr") {
        return 1254;
    }
    if (IsOneOf(lang, {"pl", "cs", "hu", "ro", "hr", "sk", "sl", "sq", "bs", "sh", "tk", "hsb", "dsb"})) {
        return 1250;
    }
    if (IsOneOf(lang, {"ru", "uk", "bg", "be", "mk", "kk", "ky", "tt", "mn", "ba", "sah", "tg"})) {
        return 1251;
    }
    return 1252;
}

unsigned CodePageFromEnvironment() {
    // The first variable that is set and not empty decides, even if its locale is unknown; with
    // none set the result is that of "C".
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return CodePageFromLocale(value);
        }
    }
    return CodePageFromLocale("C");
}

std::string WideCharToMultiByte(unsigned codePage, std::u16string_view text) {
    codePage = Resolve(codePage);
    return codePage == CP_UTF8 ? EncodeUtf8(text) : converter::Encode(codePage, text);
}

std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes) {
    codePage = Resolve(codePage);
    return codePage == CP_UTF8 ? DecodeUtf8(bytes) : converter::Decode(codePage, bytes);
}

// ---- Which code pages there are --------------------------------------------

bool IsCodePageKnown(unsigned codePage) {
    // The aliases are refused because they stand for whatever page is current, not for a page of
    // their own.
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP) {
        return false;
    }
    if (codePage == CP_UTF8) {
        return true;
    }
    if (!converter::HasTable(codePage)) {
        return false;
    }
    // The 95 printable ASCII bytes 0x20 to 0x7E must each decode to the same single unit; a page
    // that drops, widens or remaps any of them is refused.
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) {
        ascii += c;
    }
    const std::u16string decoded = MultiByteToWideChar(codePage, ascii);
    return decoded.size() == ascii.size() && std::equal(ascii.begin(), ascii.end(), decoded.begin());
}

}  // namespace platform
