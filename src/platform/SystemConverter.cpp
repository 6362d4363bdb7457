// The converter on Windows: the system's own calls, flags 0, no default
// character of our choosing.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

#include "platform/CodePageConverter.h"

namespace platform::converter {
namespace {

constexpr unsigned kUtf8 = 65001;
// The calls count in int; longer texts go through in pieces.
constexpr size_t kPiece = size_t(1) << 28;

std::string EncodePiece(unsigned codePage, std::u16string_view text) {
    const auto* in = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(codePage, 0, in, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(size, 0)), '\0');
    if (size > 0) ::WideCharToMultiByte(codePage, 0, in, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::u16string DecodePiece(unsigned codePage, std::string_view bytes) {
    const int length = static_cast<int>(bytes.size());
    const int size = ::MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::u16string out(static_cast<size_t>(std::max(size, 0)), u'\0');
    if (size > 0) ::MultiByteToWideChar(codePage, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(out.data()), size);
    return out;
}

std::string EncodeAll(unsigned codePage, std::u16string_view text) {
    std::string out;
    while (!text.empty()) {
        size_t take = std::min(text.size(), kPiece);
        if (take < text.size() && text[take - 1] >= 0xD800 && text[take - 1] < 0xDC00) --take;  // keep a pair whole
        out += EncodePiece(codePage, text.substr(0, take));
        text.remove_prefix(take);
    }
    return out;
}

// Where a piece of bytes may end without parting a character: after a
// pair or a single byte, found by reading from the piece's start.
size_t PieceEnd(unsigned codePage, std::string_view bytes) {
    if (bytes.size() <= kPiece) return bytes.size();
    if (codePage == kUtf8) {
        size_t take = kPiece;
        for (int back = 0; back < 3 && (static_cast<unsigned char>(bytes[take]) & 0xC0) == 0x80; ++back) --take;
        return take;
    }
    size_t at = 0;
    while (at < kPiece) {
        const bool pair = ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size() &&
                          bytes[at + 1] != 0;
        at += pair ? 2 : 1;
    }
    return at;
}

std::u16string DecodeAll(unsigned codePage, std::string_view bytes) {
    std::u16string out;
    while (!bytes.empty()) {
        const size_t take = PieceEnd(codePage, bytes);
        out += DecodePiece(codePage, bytes.substr(0, take));
        bytes.remove_prefix(take);
    }
    return out;
}

}  // namespace

unsigned SystemCodePage() { return ::GetACP(); }

bool HasTable(unsigned codePage) {
    CPINFO info;
    return codePage != kUtf8 && ::IsValidCodePage(codePage) && ::GetCPInfo(codePage, &info) && info.MaxCharSize <= 2;
}

std::string Encode(unsigned codePage, std::u16string_view text) { return EncodeAll(codePage, text); }

std::u16string Decode(unsigned codePage, std::string_view bytes) { return DecodeAll(codePage, bytes); }

std::string EncodeUtf8(std::u16string_view text) { return EncodeAll(kUtf8, text); }

std::u16string DecodeUtf8(std::string_view bytes) { return DecodeAll(kUtf8, bytes); }

}  // namespace platform::converter
