// Characters below U+0100, one byte each, for texts of megabytes: growing
// leaves the new bytes for the caller to write, where a string would first
// fill them with zeros, which for a paste of a megabyte of text costs as
// much as writing its code units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class ByteText {
public:
    using value_type = char;
    using traits_type = std::char_traits<char>;

    ByteText() = default;
    ByteText(const ByteText& other);
    ByteText(ByteText&& other) noexcept;
    ByteText& operator=(ByteText other) noexcept;
    ~ByteText();

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    char* data() { return m_data; }
    const char* data() const { return m_data; }
    operator std::string_view() const { return {m_data, m_size}; }  // NOLINT: reads as bytes

    // Room for `bytes` in all.
    void reserve(std::size_t bytes);
    // The bytes beyond the old size are not written: the caller writes them.
    void resize(std::size_t bytes);
    void append(std::string_view bytes);

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

}  // namespace platform
