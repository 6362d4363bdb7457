#include "platform/LargeText.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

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
void Reserve(String& text, std::size_t chars) {
    if (chars <= text.capacity()) return;
    text.reserve(chars);
    const std::size_t bytes = text.capacity() * sizeof(typename String::value_type);
    if (bytes >= 2 * kHugePage) AdviseHugePages(text.data(), bytes);
}

}  // namespace

void ReserveLarge(std::u16string& text, std::size_t chars) { Reserve(text, chars); }
void ReserveLarge(std::string& text, std::size_t chars) { Reserve(text, chars); }

}  // namespace platform
