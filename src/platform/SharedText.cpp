#include "platform/SharedText.h"

#include <atomic>
#include <utility>

#include "platform/LargeText.h"

namespace platform {

SharedText::SharedText(std::u16string text) {
    if (!text.empty()) m_buffer = std::make_shared<Buffer>(Buffer{std::move(text), {}, false, NewStamp()});
}

SharedText SharedText::Narrow(ByteText text) {
    SharedText narrow;
    if (!text.empty()) narrow.m_buffer = std::make_shared<Buffer>(Buffer{{}, std::move(text), true, NewStamp()});
    return narrow;
}

const std::u16string& SharedText::Widened() const {
    Buffer& b = *m_buffer;
    if (b.text.size() != b.bytes.size()) {
        ReserveLarge(b.text, b.bytes.size());
        b.text.resize(b.bytes.size());
        for (std::size_t i = 0; i < b.bytes.size(); ++i) b.text[i] = static_cast<unsigned char>(b.bytes.data()[i]);
    }
    return b.text;
}

const std::u16string& SharedText::Empty() {
    static const std::u16string empty;
    return empty;
}

uint64_t SharedText::NewStamp() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

SharedText& SharedText::operator=(std::u16string text) {
    return *this = SharedText(std::move(text));
}

std::u16string& SharedText::Edit() {
    if (!m_buffer) {
        m_buffer = std::make_shared<Buffer>(Buffer{{}, {}, false, 0});
    } else if (m_buffer.use_count() > 1 || m_buffer->narrow) {
        auto copy = std::make_shared<Buffer>(Buffer{{}, {}, false, 0});
        const std::u16string& text = str();
        ReserveLarge(copy->text, text.size());
        copy->text.assign(text);
        m_buffer = std::move(copy);
    }
    m_buffer->stamp = NewStamp();
    return m_buffer->text;
}

ByteText& SharedText::EditBytes() {
    if (!m_buffer || !m_buffer->narrow) {
        // Only an empty text becomes narrow here.
        m_buffer = std::make_shared<Buffer>(Buffer{{}, {}, true, 0});
    } else if (m_buffer.use_count() > 1) {
        auto copy = std::make_shared<Buffer>(Buffer{{}, m_buffer->bytes, true, 0});
        m_buffer = std::move(copy);
    }
    // The wide form, if any was made, no longer matches.
    m_buffer->text = std::u16string();
    m_buffer->stamp = NewStamp();
    return m_buffer->bytes;
}

}  // namespace platform
