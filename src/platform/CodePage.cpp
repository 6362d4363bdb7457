#include "platform/CodePage.h"

#include "platform/Utf8.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::atomic<unsigned> g_systemCodePage{0};  // 0 until taken from the locale or set
thread_local unsigned t_threadCodePage = 0;  // 0 while the thread follows the system

unsigned Resolve(unsigned codePage) {
    if (codePage == CP_ACP) {
        return GetACP();
    }
    if (codePage == CP_THREAD_ACP) {
        return GetThreadACP();
    }
    return codePage;
}

// The conversion tables of one single- or double-byte code page, taken from
// ICU's copy of the platform's mappings once and then shared by all threads.
// Converting through tables gives the platform's rules for gaps, which
// ICU's own error handling does not: a lead byte always takes the next byte
// with it, and an undefined pair is one default character.
struct CodePageTables {
    static constexpr uint16_t kUnmapped = 0xFFFF;
    std::array<bool, 256> lead{};
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pairs;   // [lead << 8 | trail]; double-byte code pages only
    std::vector<uint16_t> encode;  // per UTF-16 unit: a byte, lead << 8 | trail, or kUnmapped
};

using ConverterPtr = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

ConverterPtr OpenConverter(unsigned codePage) {
    for (const char* prefix : {"windows-", "cp"}) {
        std::string name = prefix + std::to_string(codePage);
        UErrorCode err = U_ZERO_ERROR;
        ConverterPtr conv(ucnv_open(name.c_str(), &err), ucnv_close);
        if (U_SUCCESS(err) && conv) {
            ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
            ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
            return conv;
        }
    }
    return ConverterPtr(nullptr, ucnv_close);
}

// The character that stands for undefined bytes: the platform uses the
// katakana middle dot in the Japanese code page and '?' elsewhere.
char16_t DefaultUnicodeChar(unsigned codePage) {
    return codePage == 932 ? u'\u30FB' : u'?';
}

// One ICU conversion of a few bytes: the single UTF-16 unit they decode to,
// or the error that stopped it.
UErrorCode DecodeOne(UConverter* conv, const char* bytes, int32_t length, char16_t* unit) {
    UChar out[4] = {};
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, out, 4, bytes, length, &err);
    if (U_SUCCESS(err) && n != 1) {
        err = U_INVALID_CHAR_FOUND;
    }
    *unit = out[0];
    return err;
}

std::unique_ptr<CodePageTables> BuildTables(unsigned codePage) {
    ConverterPtr conv = OpenConverter(codePage);
    if (!conv || ucnv_getMaxCharSize(conv.get()) > 2) {
        return nullptr;
    }
    auto tables = std::make_unique<CodePageTables>();
    const char16_t fallback = DefaultUnicodeChar(codePage);
    bool doubleByte = false;
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        char16_t unit;
        UErrorCode err = DecodeOne(conv.get(), &byte, 1, &unit);
        tables->lead[b] = err == U_TRUNCATED_CHAR_FOUND;
        tables->single[b] = U_SUCCESS(err) ? unit : fallback;
        doubleByte = doubleByte || tables->lead[b];
    }
    if (doubleByte) {
        tables->pairs.assign(0x10000, fallback);
        for (unsigned lead = 0; lead < 256; ++lead) {
            if (!tables->lead[lead]) {
                continue;
            }
            for (unsigned trail = 1; trail < 256; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char16_t unit;
                if (U_SUCCESS(DecodeOne(conv.get(), pair, 2, &unit))) {
                    tables->pairs[lead << 8 | trail] = unit;
                }
            }
        }
    }
    tables->encode.assign(0x10000, CodePageTables::kUnmapped);
    for (unsigned u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000) {
            continue;  // a surrogate alone is no character
        }
        const UChar unit = static_cast<UChar>(u);
        char out[4];
        UErrorCode err = U_ZERO_ERROR;
        int32_t n = ucnv_fromUChars(conv.get(), out, 4, &unit, 1, &err);
        if (U_FAILURE(err)) {
            continue;
        }
        const auto b0 = static_cast<uint8_t>(out[0]);
        const auto b1 = static_cast<uint8_t>(out[1]);
        // Only mappings that decode back: a one-way mapping in ICU's table
        // (U+F86F to the bytes of U+2116 in 932) is not the platform's.
        if (n == 1 && !tables->lead[b0] && tables->single[b0] == u) {
            tables->encode[u] = b0;
        } else if (n == 2 && tables->lead[b0] && !tables->pairs.empty() && tables->pairs[b0 << 8 | b1] == u) {
            tables->encode[u] = static_cast<uint16_t>(b0 << 8 | b1);
        }
    }
    return tables;
}

const CodePageTables* TablesFor(unsigned codePage) {
    static std::mutex mutex;
    static std::map<unsigned, std::unique_ptr<CodePageTables>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto [it, inserted] = cache.try_emplace(codePage);
    if (inserted) {
        it->second = BuildTables(codePage);
    }
    return it->second.get();
}

std::string EncodeWithTables(const CodePageTables& tables, std::u16string_view text) {
    std::string out(2 * text.size(), '\0');
    char* dst = out.data();
    for (char16_t unit : text) {
        const uint16_t code = tables.encode[unit];
        if (code == CodePageTables::kUnmapped) {
            *dst++ = '?';
        } else if (code > 0xFF) {
            *dst++ = static_cast<char>(code >> 8);
            *dst++ = static_cast<char>(code);
        } else {
            *dst++ = static_cast<char>(code);
        }
    }
    out.resize(dst - out.data());
    return out;
}

std::u16string DecodeWithTables(const CodePageTables& tables, std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    char16_t* dst = out.data();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // A zero byte ends a pair early: the lead byte then stands alone.
        if (tables.lead[*p] && end - p > 1 && p[1] != 0) {
            *dst++ = tables.pairs[p[0] << 8 | p[1]];
            p += 2;
        } else {
            *dst++ = tables.single[*p++];
        }
    }
    out.resize(dst - out.data());
    return out;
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

unsigned GetACP() {
    unsigned codePage = g_systemCodePage.load();
    if (codePage == 0) {
        unsigned fromLocale = CodePageFromEnvironment();
        // Another thread may have set it meanwhile; that setting wins.
        g_systemCodePage.compare_exchange_strong(codePage, fromLocale);
        codePage = g_systemCodePage.load();
    }
    return codePage;
}

unsigned GetThreadACP() {
    return t_threadCodePage != 0 ? t_threadCodePage : GetACP();
}

void SetAnsiCodePage(unsigned codePage) {
    g_systemCodePage.store(codePage);
    t_threadCodePage = codePage;
}

void SetThreadCodePage(unsigned codePage) {
    t_threadCodePage = codePage;
}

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
    while (!name.empty()) {
        size_t cut = name.find_first_of("_-");
        parts.push_back(Lower(name.substr(0, cut)));
        name = cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
    }
    if (parts.empty()) {
        return 1252;
    }
    const std::string& lang = parts[0];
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
    if (codePage == CP_UTF8) {
        return EncodeUtf8(text);
    }
    const CodePageTables* tables = TablesFor(codePage);
    return tables != nullptr ? EncodeWithTables(*tables, text) : std::string();
}

std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes) {
    codePage = Resolve(codePage);
    if (codePage == CP_UTF8) {
        return DecodeUtf8(bytes);
    }
    const CodePageTables* tables = TablesFor(codePage);
    return tables != nullptr ? DecodeWithTables(*tables, bytes) : std::u16string();
}

// ---- Which code pages there are --------------------------------------------

bool IsCodePageKnown(unsigned codePage) {
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP) {
        return false;
    }
    if (codePage == CP_UTF8) {
        return true;
    }
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) {
        ascii += c;
    }
    const std::u16string decoded = MultiByteToWideChar(codePage, ascii);
    return decoded.size() == ascii.size() && std::equal(ascii.begin(), ascii.end(), decoded.begin());
}

}  // namespace platform
