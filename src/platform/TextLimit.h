// The longest text an edit box takes. Positions in a box are ints all the
// way through (the controls, their history, the views and Qt's widgets), and
// the code-unit boxes show up to eleven characters for each unit of the
// text: a maximum of a sixteenth of the largest int leaves room for both.
#pragma once

#include <cstddef>
#include <limits>

namespace platform {

inline constexpr std::size_t kMaxTextLength = 100'000'000;
static_assert(kMaxTextLength <= static_cast<std::size_t>(std::numeric_limits<int>::max()) / 16);

namespace detail {
inline std::size_t g_maxTextLength = kMaxTextLength;
}  // namespace detail

// kMaxTextLength, unless a test lowered it.
inline std::size_t MaxTextLength() { return detail::g_maxTextLength; }

// For tests, which cannot build texts of a hundred million characters by
// the dozen: the maximum is `length` while this lives.
class LowerMaxTextLength {
public:
    explicit LowerMaxTextLength(std::size_t length) { detail::g_maxTextLength = length; }
    ~LowerMaxTextLength() { detail::g_maxTextLength = kMaxTextLength; }
    LowerMaxTextLength(const LowerMaxTextLength&) = delete;
    LowerMaxTextLength& operator=(const LowerMaxTextLength&) = delete;
};

}  // namespace platform
