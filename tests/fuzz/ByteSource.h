// Reads choices from the fuzzer's bytes, front to back; once the bytes run
// out every choice is the smallest. The same bytes always give the same
// choices, so a saved input replays exactly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

class ByteSource {
public:
    ByteSource(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t Remaining() const { return m_size - m_at; }
    bool Bool() { return (Next() & 1) != 0; }

    // A number from lo to hi, both included.
    int Range(int lo, int hi) {
        const auto span = static_cast<uint32_t>(hi - lo) + 1;
        uint32_t value = Next();
        if (span > 256) value = value << 8 | Next();
        return lo + static_cast<int>(value % span);
    }

    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Range(0, static_cast<int>(N) - 1))];
    }

private:
    uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }

    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace fuzz
