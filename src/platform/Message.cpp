/*
 * Picks the key by trying groups in turn. Letters give their capital's code, with Shift only for
 * capitals, and digits give their own code. A few control characters give their named keys.
 * Shifted digits are found by position, then the punctuation table is tried. Anything left falls
 * to VK_PACKET.
 */
#include "platform/Message.h"

#include <string_view>

namespace platform {

KeyStroke KeyForChar(char16_t c) {
    // For example, 'q' gives 0x51 ('Q') without Shift, and 'Q' gives the same code with Shift.
    if (c >= u'a' && c <= u'z') return {UINT(c - u'a' + 'A'), false};
    if (c >= u'A' && c <= u'Z') return {UINT(c), true};
    if (c >= u'0' && c <= u'9') return {UINT(c), false};
    switch (c) {
        case u' ': return {VK_SPACE, false};
        case u'\r':
        case u'\n': return {VK_RETURN, false};
        case u'\t': return {VK_TAB, false};
        case u'\b': return {VK_BACK, false};
        case u'\x1b': return {VK_ESCAPE, false};
        default: break;
    }
    // Shifted digits: !@#$%^&*()
    constexpr std::u16string_view shiftedDigits = u")!@#$%^&*(";
    // The position in the string is the digit: '!' at 1 gives '1' with Shift, and ')' at 0 gives
    // '0'.
    if (auto p = shiftedDigits.find(c); p != std::u16string_view::npos) return {UINT('0' + p), true};
    struct Oem {
        char16_t plain, shifted;
        UINT vk;
    };
    constexpr Oem oem[] = {
        {u';', u':', VK_OEM_1},      {u'=', u'+', VK_OEM_PLUS}, {u',', u'<', VK_OEM_COMMA},
        {u'-', u'_', VK_OEM_MINUS},  {u'.', u'>', VK_OEM_PERIOD}, {u'/', u'?', VK_OEM_2},
        {u'`', u'~', VK_OEM_3},      {u'[', u'{', VK_OEM_4},    {u'\\', u'|', VK_OEM_5},
        {u']', u'}', VK_OEM_6},      {u'\'', u'"', VK_OEM_7},
    };
    for (const auto& o : oem) {
        if (c == o.plain) return {o.vk, false};
        if (c == o.shifted) return {o.vk, true};
    }
    return {VK_PACKET, false};
}

}  // namespace platform
