// Room for very long texts. Writing tens of megabytes into fresh memory costs
// more in page faults than in the writing itself, so large buffers are put on
// huge pages where the system offers them.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class ByteText;

// Asks the system to back this range with huge pages; does nothing where it
// cannot.
void AdviseHugePages(void* data, std::size_t bytes);

// Reserves room for `chars` characters in `text`, on huge pages when large.
void ReserveLarge(std::u16string& text, std::size_t chars);
// The same, with huge pages only for the first `used` characters: room kept
// for growing into later stays in small pages, which cost memory only as far
// as the text comes.
void ReserveLarge(std::u16string& text, std::size_t chars, std::size_t used);
void ReserveLarge(ByteText& text, std::size_t chars, std::size_t used);

}  // namespace platform
