/*
 * Builds conversion tables for a code page by probing an ICU converter rather than reading its
 * tables. OpenConverter finds the converter and makes it fail on unmappable input instead of
 * substituting. TablesFromIcu then decodes every single byte and every lead/trail pair through
 * DecodeOne, and encodes every non-surrogate UTF-16 unit. It keeps an encoding only when the
 * decode tables it has just filled map it back to the same unit.
 */
#include "platform/IcuTables.h"

#include <unicode/ucnv.h>

#include <initializer_list>
#include <string>

namespace platform {
namespace {

using ConverterPtr = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

ConverterPtr OpenConverter(unsigned codePage) {
    // The "windows-" name is tried before "cp"; the first name ICU opens is used.
    for (const char* prefix : {"windows-", "cp"}) {
        std::string name = prefix + std::to_string(codePage);
        UErrorCode err = U_ZERO_ERROR;
        ConverterPtr conv(ucnv_open(name.c_str(), &err), ucnv_close);
        if (U_SUCCESS(err) && conv) {
            // Stop callbacks turn an unmappable byte or unit into an error rather than a
            // substitute character, so the loops below can tell gaps from real mappings.
            ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
            ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
            return conv;
        }
    }
    return ConverterPtr(nullptr, ucnv_close);
}

// One ICU conversion of a few bytes: the single UTF-16 unit they decode to,
// or the error that stopped it.
UErrorCode DecodeOne(UConverter* conv, const char* bytes, int32_t length, char16_t* unit) {
    UChar out[4] = {};
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, out, 4, bytes, length, &err);
    // A conversion that succeeds but yields zero or two units counts as no single character.
    if (U_SUCCESS(err) && n != 1) {
        err = U_INVALID_CHAR_FOUND;
    }
    *unit = out[0];
    return err;
}

}  // namespace

std::unique_ptr<ConversionTables> TablesFromIcu(unsigned codePage) {
    ConverterPtr conv = OpenConverter(codePage);
    // A converter whose characters can take more than two bytes does not fit the tables' one- and
    // two-byte form.
    if (!conv || ucnv_getMaxCharSize(conv.get()) > 2) {
        return nullptr;
    }
    auto tables = std::make_unique<ConversionTables>();
    const char16_t fallback = u'?';
    bool doubleByte = false;
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        char16_t unit;
        UErrorCode err = DecodeOne(conv.get(), &byte, 1, &unit);
        // A byte that fails alone with a truncation error starts a two-byte sequence: it is marked
        // as a lead, and its single entry stays the fallback.
        tables->lead[b] = err == U_TRUNCATED_CHAR_FOUND;
        tables->single[b] = U_SUCCESS(err) ? unit : fallback;
        doubleByte = doubleByte || tables->lead[b];
    }
    if (doubleByte) {
        // Pairs are indexed by lead << 8 | trail, so lead 0x81 with trail 0x40 lands at 0x8140;
        // every pair that fails to decode keeps '?'.
        tables->pairs.assign(0x10000, fallback);
        for (unsigned lead = 0; lead < 256; ++lead) {
            if (!tables->lead[lead]) {
                continue;
            }
            // A trail of 0 is never probed, so every pair ending in 0 stays '?'.
            for (unsigned trail = 1; trail < 256; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char16_t unit;
                if (U_SUCCESS(DecodeOne(conv.get(), pair, 2, &unit))) {
                    tables->pairs[lead << 8 | trail] = unit;
                }
            }
        }
    }
    // An entry holds either the byte, or lead << 8 | trail for a pair; a unit with no round-trip
    // mapping keeps '?'.
    tables->encode.assign(0x10000, '?');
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
        // Only mappings that decode back: one-way mappings in ICU's tables
        // are not the platform's.
        if (n == 1 && !tables->lead[b0] && tables->single[b0] == u) {
            tables->encode[u] = b0;
        } else if (n == 2 && tables->lead[b0] && !tables->pairs.empty() && tables->pairs[b0 << 8 | b1] == u) {
            tables->encode[u] = static_cast<uint16_t>(b0 << 8 | b1);
        }
    }
    return tables;
}

}  // namespace platform
