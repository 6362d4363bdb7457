#include "platform/Utf8.h"

#include <unicode/utf8.h>
#include <unicode/ustring.h>

#include <algorithm>

namespace platform {

namespace {

// ICU counts in 32-bit lengths, so huge texts go through in pieces that end
// on a character boundary.
constexpr size_t kUtfPiece = size_t(1) << 28;

}  // namespace

std::string EncodeUtf8(std::u16string_view text) {
    std::string out;
    while (!text.empty()) {
        size_t take = std::min(text.size(), kUtfPiece);
        if (take < text.size() && text[take - 1] >= 0xD800 && text[take - 1] < 0xDC00) {
            --take;  // keep a surrogate pair together
        }
        const size_t start = out.size();
        out.resize(start + 3 * take);
        int32_t written = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strToUTF8WithSub(out.data() + start, static_cast<int32_t>(3 * take), &written,
                           reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(take), 0xFFFD, nullptr,
                           &err);
        out.resize(start + (U_SUCCESS(err) ? written : 0));
        text.remove_prefix(take);
    }
    return out;
}

std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string out;
    while (!bytes.empty()) {
        size_t take = std::min(bytes.size(), kUtfPiece);
        if (take < bytes.size()) {
            // Back up to the start of the sequence that the cut would split.
            size_t back = 0;
            while (back < 3 && (static_cast<uint8_t>(bytes[take - back]) & 0xC0) == 0x80) {
                ++back;
            }
            take -= back;
        }
        const size_t start = out.size();
        out.resize(start + take);
        int32_t written = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data() + start), static_cast<int32_t>(take), &written,
                             bytes.data(), static_cast<int32_t>(take), 0xFFFD, nullptr, &err);
        out.resize(start + (U_SUCCESS(err) ? written : 0));
        bytes.remove_prefix(take);
    }
    return out;
}

bool DecodeUtf8Strict(std::string_view bytes, std::u32string& out, std::size_t& badAt) {
    out.clear();
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int64_t>(bytes.size());
    for (int64_t i = 0; i < length;) {
        const int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) {
            badAt = static_cast<std::size_t>(start);
            return false;
        }
        out += static_cast<char32_t>(c);
    }
    return true;
}

}  // namespace platform
