/*
 * Looks the number up among the 64 bit cells first, then checks the two decimal boxes. Only the
 * exact texts "1" and "Overflow" turn grey, so " 1" or "overflow" stay white.
 */
#include "dialog/CColourEdit.h"

#include <algorithm>

#include "dialog/Resource.h"
#include "dialog/Resources.h"

uint32_t CColourEdit::BackgroundFor(int id, const std::u16string& text) {
    if (std::find(kBitCellIds.begin(), kBitCellIds.end(), id) != kBitCellIds.end())
        return text == u"1" ? kLightGrey : kWhite;
    if (id == IDC_DEC || id == IDC_OPERAND_DEC) return text == u"Overflow" ? kLightGrey : kWhite;
    return kWhite;
}
