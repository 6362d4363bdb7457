/*
 * Cleans hex text typed into a box and checks that decimal text still fits an unsigned 64-bit
 * value.
 */
#include "register/NumberText.h"

namespace {

bool IsLowerHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

}  // namespace

std::u16string NormaliseHex(std::u16string t) {
    if (t.compare(0, 2, u"0x") != 0) t.insert(0, u"0x");
    if (t.compare(0, 4, u"0x0x") == 0) t.erase(0, 2);
    std::size_t i = 2;
    while (i < t.size() && IsLowerHexDigit(t[i])) ++i;
    t.resize(i);
    for (auto& c : t)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return t;
}

bool FitsDecimalBox(const std::u16string& text) {
    // Digit strings of the same length compare as numbers, so a 20-digit text passes only up to
    // kMaxDecimal.
    return text.size() <= 19 || (text.size() == 20 && text <= kMaxDecimal);
}
