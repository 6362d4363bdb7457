#include "platform/SharedText.h"

#include <algorithm>
#include <utility>

#include "platform/LargeText.h"

namespace platform {

namespace {

// The wide form of one-byte characters, into `text` from its end.
void AppendWidened(std::u16string& text, std::string_view bytes) {
    const std::size_t at = text.size();
    text.resize(at + bytes.size());
    std::transform(bytes.begin(), bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char byte) { return static_cast<char16_t>(static_cast<unsigned char>(byte)); });
}

// A copy made to be changed gets a sixteenth more room, so that the edit it
// is made for (mostly one keystroke) does not at once move it again, into
// twice its room, with both in memory on the way.
std::size_t Room(std::size_t size) { return size + size / 16; }

}  // namespace

SharedText::SharedText(std::u16string text) {
    if (!text.empty()) m_buffer = std::make_shared<Buffer>(Buffer{std::move(text), {}, false, NewStamp()});
}

SharedText SharedText::Narrow(ByteText text) {
    SharedText narrow;
    if (!text.empty()) narrow.m_buffer = std::make_shared<Buffer>(Buffer{{}, std::move(text), true, NewStamp()});
    return narrow;
}

SharedText& SharedText::operator=(const SharedText& other) {
    if (this != &other) {
        DropWide();
        m_buffer = other.m_buffer;
    }
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        DropWide();
        m_buffer = std::move(other.m_buffer);
        other.DropWide();
    }
    return *this;
}

void SharedText::DropWide() noexcept { delete m_wide.exchange(nullptr, std::memory_order_acq_rel); }

const std::u16string& SharedText::Widened() const {
    if (const std::u16string* wide = m_wide.load(std::memory_order_acquire)) return *wide;
    auto made = std::make_unique<std::u16string>();
    const std::string_view bytes = m_buffer->bytes;
    ReserveLarge(*made, bytes.size());
    AppendWidened(*made, bytes);
    std::u16string* first = nullptr;
    if (m_wide.compare_exchange_strong(first, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *made.release();
    // Another reader of this copy made it first.
    return *first;
}

bool SharedText::Equal(const SharedText& a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    if (!a.IsNarrow()) return std::u16string_view(a.str()) == b;
    const std::string_view bytes = a.Bytes();
    return std::equal(bytes.begin(), bytes.end(), b.begin(),
                      [](char byte, char16_t c) { return static_cast<unsigned char>(byte) == c; });
}

bool SharedText::EqualTexts(const SharedText& a, const SharedText& b) {
    if (a.IsNarrow() && b.IsNarrow()) return a.Bytes() == b.Bytes();
    if (a.IsNarrow()) return Equal(a, std::u16string_view(b.str()));
    return Equal(b, std::u16string_view(a.str()));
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
    } else if (m_buffer->narrow) {
        // Made from the bytes, which stay with the copies that share them,
        // and only with them. A wide form this copy made goes first.
        DropWide();
        auto wide = std::make_shared<Buffer>(Buffer{{}, {}, false, 0});
        const std::string_view bytes = m_buffer->bytes;
        ReserveLarge(wide->text, Room(bytes.size()), bytes.size());
        AppendWidened(wide->text, bytes);
        m_buffer = std::move(wide);
    } else if (m_buffer.use_count() > 1) {
        auto copy = std::make_shared<Buffer>(Buffer{{}, {}, false, 0});
        const std::u16string& text = m_buffer->text;
        ReserveLarge(copy->text, Room(text.size()), text.size());
        copy->text.assign(text);
        m_buffer = std::move(copy);
    }
    m_buffer->stamp = NewStamp();
    return m_buffer->text;
}

ByteText& SharedText::EditBytes() {
    DropWide();
    if (!m_buffer || !m_buffer->narrow) {
        // Only an empty text becomes narrow here.
        m_buffer = std::make_shared<Buffer>(Buffer{{}, {}, true, 0});
    } else if (m_buffer.use_count() > 1) {
        auto copy = std::make_shared<Buffer>(Buffer{{}, m_buffer->bytes, true, 0});
        m_buffer = std::move(copy);
    }
    m_buffer->stamp = NewStamp();
    return m_buffer->bytes;
}

}  // namespace platform
