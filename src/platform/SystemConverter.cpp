// The converter on Windows: the system's own calls, flags 0, no default
// character of our choosing.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

#include "platform/CodePageConverter.h"

namespace platform::converter {
namespace {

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

// Where a piece of bytes may end without parting a character: after a
// pair or a single byte, found by reading from the piece's start.
size_t PieceEnd(unsigned codePage, std::string_view bytes) {
    if (bytes.size() <= kPiece) return bytes.size();
    size_t at = 0;
    while (at < kPiece) {
        const bool pair = ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size() &&
                          bytes[at + 1] != 0;
        at += pair ? 2 : 1;
    }
    return at;
}

}  // namespace

unsigned SystemCodePage() { return ::GetACP(); }

bool HasTable(unsigned codePage) {
    CPINFO info;
    return ::IsValidCodePage(codePage) && ::GetCPInfo(codePage, &info) && info.MaxCharSize <= 2;
}

// One unit is one character in these code pages, so any cut is a clean one.
std::string Encode(unsigned codePage, std::u16string_view text) {
    std::string out;
    for (; !text.empty(); text.remove_prefix(std::min(text.size(), kPiece))) {
        out += EncodePiece(codePage, text.substr(0, kPiece));
    }
    return out;
}

std::u16string Decode(unsigned codePage, std::string_view bytes) {
    std::u16string out;
    while (!bytes.empty()) {
        const size_t take = PieceEnd(codePage, bytes);
        out += DecodePiece(codePage, bytes.substr(0, take));
        bytes.remove_prefix(take);
    }
    return out;
}

}  // namespace platform::converter
