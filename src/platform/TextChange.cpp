/*
 * Finds the single range that differs between two UTF-16 texts. It first measures the common
 * start, then the common end of what remains. Both scans compare 2048-unit blocks with memcmp and
 * finish one unit at a time.
 */
#include "platform/TextChange.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kBlock = 2048;

std::size_t CommonStart(const char16_t* a, const char16_t* b, std::size_t length) {
    std::size_t done = 0;
    while (done + kBlock <= length && std::memcmp(a + done, b + done, kBlock * sizeof(char16_t)) == 0) done += kBlock;
    // std::mismatch finishes inside the first unequal block; the result is an index counted from
    // a.
    return static_cast<std::size_t>(std::mismatch(a + done, a + length, b + done).first - a);
}

// The common end of a[0, aEnd) and b[0, bEnd), at most `length` long.
std::size_t CommonEnd(const char16_t* aEnd, const char16_t* bEnd, std::size_t length) {
    std::size_t done = 0;
    while (done + kBlock <= length &&
           std::memcmp(aEnd - done - kBlock, bEnd - done - kBlock, kBlock * sizeof(char16_t)) == 0)
        done += kBlock;
    while (done < length && aEnd[-1 - static_cast<std::ptrdiff_t>(done)] == bEnd[-1 - static_cast<std::ptrdiff_t>(done)])
        ++done;
    return done;
}

}  // namespace

TextChange FindChange(std::u16string_view before, std::u16string_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    const std::size_t start = CommonStart(before.data(), after.data(), shorter);
    // The length limit keeps the common end from overlapping the common start. For "aa" to "aaa",
    // start is 2 and the limit is 0, giving {2, 2, 3}, one unit inserted at 2. Without the limit,
    // end would be 2 and oldEnd would be 0, before start.
    const std::size_t end =
        CommonEnd(before.data() + before.size(), after.data() + after.size(), shorter - start);
    return {start, before.size() - end, after.size() - end};
}

}  // namespace platform
