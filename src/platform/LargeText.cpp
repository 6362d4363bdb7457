#include "platform/LargeText.h"

#include <algorithm>
#include <cstdint>

#include "platform/ByteText.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

}  // namespace

namespace {

// The pages that are about to be written, made present in one call: taking
// each page's first write as a fault of its own costs more than the
// writing.
void PrefaultPages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kPage - 1);
    // Older systems refuse the request: the pages then come as they are written.
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    // Only whole huge pages inside the range; madvise wants aligned starts.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

namespace {

template <typename String>
void Reserve(String& text, std::size_t chars, std::size_t used) {
    if (chars <= text.capacity()) return;
    text.reserve(chars);
    const std::size_t bytes = std::min(used, text.capacity()) * sizeof(typename String::value_type);
    if (bytes >= 2 * kHugePage) {
        AdviseHugePages(text.data(), bytes);
        PrefaultPages(text.data(), bytes);
    }
}

}  // namespace

void ReserveLarge(std::u16string& text, std::size_t chars) { Reserve(text, chars, SIZE_MAX); }
void ReserveLarge(std::u16string& text, std::size_t chars, std::size_t used) { Reserve(text, chars, used); }
void ReserveLarge(ByteText& text, std::size_t chars, std::size_t used) { Reserve(text, chars, used); }

}  // namespace platform
