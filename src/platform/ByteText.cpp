/*
 * Keeps the bytes in one block from realloc, freed with free. The size counts the bytes written
 * and the capacity is the block's length; resize grows the block by at least half again.
 */
#include "platform/ByteText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace platform {

ByteText::ByteText(const ByteText& other) { append(other); }

ByteText::ByteText(ByteText&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

// The argument is taken by value, so copy and move assignment both go through the constructors,
// and the old block is freed with the parameter.
ByteText& ByteText::operator=(ByteText other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    return *this;
}

ByteText::~ByteText() { std::free(m_data); }

void ByteText::reserve(std::size_t bytes) {
    if (bytes <= m_capacity) return;
    void* grown = std::realloc(m_data, bytes);
    if (!grown) throw std::bad_alloc();
    m_data = static_cast<char*>(grown);
    m_capacity = bytes;
}

void ByteText::resize(std::size_t bytes) {
    // Growing by little at a time still takes amortised constant time.
    if (bytes > m_capacity) reserve(std::max(bytes, m_capacity + m_capacity / 2));
    m_size = bytes;
}

void ByteText::append(std::string_view bytes) {
    if (bytes.empty()) return;
    const std::size_t at = m_size;
    // The block is resized before the copy, because realloc may move it; m_data + at is only read
    // afterwards.
    resize(m_size + bytes.size());
    std::memcpy(m_data + at, bytes.data(), bytes.size());
}

}  // namespace platform
