#include "platform/SharedText.h"

#include <atomic>
#include <utility>

#include "platform/LargeText.h"

namespace platform {

SharedText::SharedText(std::u16string text) {
    if (!text.empty()) m_buffer = std::make_shared<Buffer>(Buffer{std::move(text), NewStamp()});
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

SharedText& SharedText::operator+=(std::u16string_view text) {
    if (!text.empty()) Edit() += text;
    return *this;
}

std::u16string& SharedText::Edit() {
    if (!m_buffer) {
        m_buffer = std::make_shared<Buffer>(Buffer{std::u16string(), 0});
    } else if (m_buffer.use_count() > 1) {
        auto copy = std::make_shared<Buffer>(Buffer{std::u16string(), 0});
        ReserveLarge(copy->text, m_buffer->text.size());
        copy->text.assign(m_buffer->text);
        m_buffer = std::move(copy);
    }
    m_buffer->stamp = NewStamp();
    return m_buffer->text;
}

}  // namespace platform
