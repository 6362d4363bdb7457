// A wide text whose copies share one buffer until one of them is changed.
// The encoding panel's texts run to tens of megabytes; the dialog's members,
// the controls and the undo states hold the same text most of the time, and
// copying it on every exchange would cost more than the edit itself.
//
// A text of characters below U+0100 only, such as the code-unit boxes' hex
// digits, may be kept one byte a character ("narrow"): half the memory. It
// reads as any other. Its wide form, when it is asked for as a whole, is made
// for the copy that asked and kept with that copy alone until it changes: a
// buffer that copies share never changes while shared, so the undo states and
// the dialog's members that hold a narrow text never pay for its wide form.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ByteText.h"

namespace platform {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::u16string text);  // NOLINT: a text is a shared text
    SharedText(std::u16string_view text) : SharedText(std::u16string(text)) {}
    SharedText(const char16_t* text) : SharedText(std::u16string(text)) {}
    // A copy shares the buffer, not the wide form made for the original.
    SharedText(const SharedText& other) : m_buffer(other.m_buffer) {}
    SharedText(SharedText&& other) noexcept : m_buffer(std::move(other.m_buffer)) { other.DropWide(); }
    SharedText& operator=(const SharedText& other);
    SharedText& operator=(SharedText&& other) noexcept;
    ~SharedText() { DropWide(); }

    // A narrow text of one byte a character: its bytes are its characters.
    static SharedText Narrow(ByteText text);

    // Of a narrow text: its wide form, made for this copy on the first call
    // and valid until this copy changes or goes.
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

    void clear() {
        DropWide();
        m_buffer.reset();
    }
    SharedText& operator=(std::u16string text);
    SharedText& operator=(const char16_t* text) { return *this = std::u16string(text); }

    // The text to change in place: this copy's own buffer, copied first when
    // another copy shares it, with room to grow a little. A narrow text
    // becomes wide, made from its bytes; the copies that share them keep
    // only the bytes.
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

    // Compared without making a wide form of a narrow text.
    friend bool operator==(const SharedText& a, const SharedText& b) { return a.SameBuffer(b) || EqualTexts(a, b); }
    friend bool operator==(const SharedText& a, const std::u16string& b) { return Equal(a, b); }
    friend bool operator==(const SharedText& a, std::u16string_view b) { return Equal(a, b); }
    friend bool operator==(const SharedText& a, const char16_t* b) { return Equal(a, std::u16string_view(b)); }

private:
    // Changed only through Edit and EditBytes, which first make it this
    // copy's own: a shared buffer stays as it is.
    struct Buffer {
        std::u16string text;  // of a wide text
        ByteText bytes;       // of a narrow text
        bool narrow;
        uint64_t stamp;
    };
    static bool EqualTexts(const SharedText& a, const SharedText& b);
    static bool Equal(const SharedText& a, std::u16string_view b);
    const std::u16string& Widened() const;
    void DropWide() noexcept;
    static const std::u16string& Empty();
    static uint64_t NewStamp();
    std::shared_ptr<Buffer> m_buffer;
    // The wide form of a narrow text made for this copy; null until asked
    // for. Set once by whichever reader comes first, so that reading a text
    // from two threads at once is as safe as reading a string.
    mutable std::atomic<std::u16string*> m_wide{nullptr};
};

}  // namespace platform
