// A wide text whose copies share one buffer until one of them is changed.
// The encoding panel's texts run to tens of megabytes; the dialog's members,
// the controls and the undo states hold the same text most of the time, and
// copying it on every exchange would cost more than the edit itself.
//
// A text of characters below U+0100 only, such as the code-unit boxes' hex
// digits, may be kept one byte a character ("narrow"): half the memory. It
// reads as any other; the wide form is made the first time it is asked for
// and kept beside the narrow one, which stays where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ByteText.h"

namespace platform {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::u16string text);  // NOLINT: a text is a shared text
    SharedText(std::u16string_view text) : SharedText(std::u16string(text)) {}
    SharedText(const char16_t* text) : SharedText(std::u16string(text)) {}

    // A narrow text of one byte a character: its bytes are its characters.
    static SharedText Narrow(ByteText text);

    const std::u16string& str() const { return !m_buffer ? Empty() : m_buffer->narrow ? Widened() : m_buffer->text; }
    operator const std::u16string&() const { return str(); }  // NOLINT: reads as a string
    operator std::u16string_view() const { return str(); }    // NOLINT

    std::size_t size() const { return !m_buffer ? 0 : m_buffer->narrow ? m_buffer->bytes.size() : m_buffer->text.size(); }
    std::size_t length() const { return size(); }
    bool empty() const { return size() == 0; }
    const char16_t* c_str() const { return str().c_str(); }
    const char16_t* data() const { return str().data(); }
    char16_t operator[](std::size_t i) const {
        return m_buffer->narrow ? static_cast<unsigned char>(m_buffer->bytes.data()[i]) : m_buffer->text[i];
    }
    std::u16string::const_iterator begin() const { return str().begin(); }
    std::u16string::const_iterator end() const { return str().end(); }

    void clear() { m_buffer.reset(); }
    SharedText& operator=(std::u16string text);
    SharedText& operator=(const char16_t* text) { return *this = std::u16string(text); }

    // The text to change in place: this copy's own buffer, copied first when
    // another copy shares it. A narrow text becomes wide.
    std::u16string& Edit();
    bool IsNarrow() const { return m_buffer && m_buffer->narrow; }
    // The bytes of a narrow text (empty for a wide one).
    std::string_view Bytes() const { return IsNarrow() ? std::string_view(m_buffer->bytes) : std::string_view(); }
    // The bytes of a narrow or empty text to change in place, as Edit.
    ByteText& EditBytes();
    // True when no other copy shares the buffer (an empty text shares none).
    bool Unique() const { return !m_buffer || m_buffer.use_count() == 1; }
    // Both are the same buffer: the same text, without comparing it.
    bool SameBuffer(const SharedText& other) const { return m_buffer == other.m_buffer; }
    // Names this text as it is now: a buffer gets a new stamp when it is
    // made and whenever it is handed out to be changed, so an equal stamp
    // means the very same text, unchanged, without holding on to it. 0 for
    // the empty text.
    uint64_t Stamp() const { return m_buffer ? m_buffer->stamp : 0; }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.SameBuffer(b) || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, const std::u16string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, std::u16string_view b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char16_t* b) { return a.str() == b; }

private:
    struct Buffer {
        std::u16string text;  // of a narrow text: its wide form, once asked for
        ByteText bytes;       // of a narrow text
        bool narrow;
        uint64_t stamp;
    };
    const std::u16string& Widened() const;
    static const std::u16string& Empty();
    static uint64_t NewStamp();
    std::shared_ptr<Buffer> m_buffer;
};

}  // namespace platform
