/*
 * Implements one dialog control: its text, its selection, and the edits a person or the program
 * makes to them. All text changes go through Rewrite. Rewrite reads the characters about to go
 * when the watch or the history wants them, lets a writer change m_text, then Changed reports the
 * change. Program writes patch the buffer in place when no other copy shares it; otherwise they
 * build a new buffer. They end with AfterProgramWrite. A person's edits (TypeChar, Paste, Delete
 * in EditKey) first check the box's rules. They then go through ReplaceSelection, which wraps the
 * change in one history entry and raises m_editDepth while EN_CHANGE runs.
 */
#include "platform/CWnd.h"

#include <algorithm>

#include "platform/CDialogEx.h"
#include "platform/EditLayout.h"
#include "platform/LargeText.h"
#include "platform/TextLimit.h"
#include "platform/TextWatch.h"

namespace platform {

CWnd::CWnd(CDialogEx& owner, const ControlTemplate& tmpl) : m_owner(owner), m_template(tmpl) {
    // Edit boxes do not take the template caption as their text; other controls show it.
    if (!IsEdit()) m_text = tmpl.caption;
}

bool CWnd::IsButton() const {
    switch (m_template.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::AutoCheckBox:
        case ControlKind::AutoRadioButton: return true;
        default: return false;
    }
}

// Every radio button takes the focus from Tab, not only its group's checked
// one: each radio can then be reached, and chosen with Space, without a mouse.
bool CWnd::IsTabStop() const { return HasStyle(kTabStop) || Kind() == ControlKind::AutoRadioButton; }

void CWnd::SetWindowText(const std::u16string& text) {
    // Another copy shares the buffer, so a new buffer with the whole text is taken; TakeText works
    // out the changed range by comparing the old and new texts.
    if (!m_text.Unique()) {
        TakeText(SharedText(text));
    } else if (const TextChange change = FindChange(m_text.str(), text); !change.None()) {
        // Our own buffer: only the changed range is written, into the room
        // the buffer already has.
        Rewrite(change, [&](SharedText& own) {
            std::u16string& wide = own.Edit();
            ReserveLarge(wide, text.size());
            // Only the changed range is replaced. For example, with "abcd" becoming "abXd", the
            // change is start 2, oldEnd 3, newEnd 3, so one character at 2 becomes text[2, 3),
            // "X".
            wide.replace(change.start, change.oldEnd - change.start, text, change.start, change.newEnd - change.start);
        });
    }
    // Runs even when the text did not change: the caret still goes to 0 and a single-line box
    // still hears EN_CHANGE.
    AfterProgramWrite();
}

void CWnd::ShareWindowText(const SharedText& text) {
    // If `text` already has this control's buffer, TakeText does nothing, but the caret reset and
    // EN_CHANGE still follow.
    TakeText(text);
    AfterProgramWrite();
}

bool CWnd::ExchangeWindowText(const SharedText& text) {
    // Same buffer: nothing at all happens, and the selection is kept.
    if (m_text.SameBuffer(text)) return false;
    if (m_text == text) {
        // Equal text in another buffer: the buffer is adopted with an empty change, so the watch
        // is told, but the caret stays and no EN_CHANGE is sent.
        TakeText(text, TextChange{});
        return false;
    }
    // A different text behaves as ShareWindowText: the caret goes to the start and a single-line
    // box hears EN_CHANGE.
    ShareWindowText(text);
    return true;
}

namespace {

// A text written by parts gets room to grow (a sixteenth more), so that
// typing on at its end moves nothing: growing by what each keystroke needs
// would copy the whole text again and again, with both copies in memory.
std::size_t Room(std::size_t size) { return size + size / 16; }

// [start, start + count) of `own` becomes `length` characters that `write`
// puts in place.
template <typename String, typename Write>
void Splice(String& own, std::size_t start, std::size_t count, std::size_t length, const Write& write) {
    const std::size_t oldSize = own.size();
    const std::size_t newSize = oldSize - count + length;
    const std::size_t tail = oldSize - start - count;
    // Room is only made when the capacity is short: a newSize of 160 reserves 170.
    if (newSize > own.capacity()) ReserveLarge(own, Room(newSize), newSize);
    using Traits = typename String::traits_type;
    // When growing, resize first so the tail has room to move into. When shrinking, move the tail
    // first, because the resize would cut it off. Traits::move allows the ranges to overlap.
    if (length > count) {
        own.resize(newSize);
        Traits::move(own.data() + start + length, own.data() + start + count, tail);
    } else {
        Traits::move(own.data() + start + length, own.data() + start + count, tail);
        own.resize(newSize);
    }
    // For example, "hello" with start 1, count 3 and length 1: the tail "o" moves to index 2, the
    // size becomes 3, and write fills index 1.
    write(own.data() + start);
}

// A new text: `old` with [start, start + count) become `length` characters
// that `write` puts in place.
template <typename String, typename View, typename Write>
String Respliced(View old, std::size_t start, std::size_t count, std::size_t length, const Write& write) {
    const std::size_t newSize = old.size() - count + length;
    String text;
    ReserveLarge(text, Room(newSize), newSize);
    // The head is copied, then resized to open `length` characters for write, then the tail is
    // appended. For example, "abcdef" with start 2, count 2 and length 3 gives "ab", three written
    // characters, "ef": size 7 = 6 - 2 + 3.
    text.append(old.substr(0, start));
    text.resize(start + length);
    write(text.data() + start);
    text.append(old.substr(start + count));
    return text;
}

}  // namespace

std::u16string CWnd::Read(const SharedText& from, std::size_t start, std::size_t count) {
    std::u16string text;
    text.reserve(count);
    // A character at a time: a narrow text is not made wide for it.
    for (std::size_t i = start; i < start + count; ++i) text += from[i];
    return text;
}

bool CWnd::KeepsRemoved(std::size_t count) const {
    // Controls that are not edit boxes keep nothing, and neither do the writes of undo, redo or a
    // refusal.
    if (!IsEdit() || m_applying) return false;
    // The person's edit keeps all it removes until it ends, so that a
    // refusal can put it back; the bound applies then.
    return m_editDepth > 0 || (!m_owner.Initialising() && count <= EditHistory::kMaxStoredChars);
}

std::u16string CWnd::RemovedText(const SharedText& from, std::size_t start, std::size_t count) const {
    // When neither the watch nor the history wants the removed text, Changed receives an empty
    // string.
    if ((m_watch && m_watch->WantsRemovedText()) || KeepsRemoved(count)) return Read(from, start, count);
    return {};
}

void CWnd::WriteWide(std::size_t start, std::size_t count, std::size_t length,
                     const std::function<void(char16_t*)>& write) {
    const TextChange change{start, start + count, start + length};
    // Shared buffer: a new text is built around the written range and taken with the known change,
    // so no comparison is needed. This happens, and the watch is told, even for an empty change.
    if (!m_text.Unique()) {
        const std::u16string_view old = m_text.str();
        TakeText(SharedText(Respliced<std::u16string>(old, start, count, length, write)), change);
    } else if (count != 0 || length != 0) {
        Rewrite(change, [&](SharedText& own) { Splice(own.Edit(), start, count, length, write); });
    }
}

bool CWnd::WriteNarrow(std::size_t start, std::size_t count, std::size_t length,
                       const std::function<void(char*)>& write) {
    const std::size_t oldSize = m_text.size();
    const TextChange change{start, start + count, start + length};
    // Part of a wide text: it stays wide.
    if (!m_text.IsNarrow() && count != oldSize) return false;
    if (!m_text.Unique() || !m_text.IsNarrow()) {
        // A shared narrow text, or a wide one written whole: none of its
        // characters stay.
        ByteText bytes = m_text.IsNarrow() ? Respliced<ByteText>(m_text.Bytes(), start, count, length, write)
                                           : Respliced<ByteText>(std::string_view(), 0, 0, length, write);
        TakeText(SharedText::Narrow(std::move(bytes)), change);
    } else if (count != 0 || length != 0) {
        // An owned narrow text is spliced in place, one byte per character.
        Rewrite(change, [&](SharedText& own) { Splice(own.EditBytes(), start, count, length, write); });
    }
    return true;
}

void CWnd::ReplaceText(std::size_t start, std::size_t count, std::size_t length,
                       const std::function<void(char16_t*)>& write) {
    WriteWide(start, count, length, write);
    AfterProgramWrite();
}

void CWnd::ReplaceNarrowText(std::size_t start, std::size_t count, std::size_t length,
                             const std::function<void(char*)>& write) {
    if (!WriteNarrow(start, count, length, write)) {
        // The bytes go to a temporary string and are widened one by one. Going through unsigned
        // char makes 0x80–0xFF become U+0080–U+00FF, not negative values.
        WriteWide(start, count, length, [&](char16_t* at) {
            std::string bytes(length, '\0');
            write(bytes.data());
            for (const char byte : bytes) *at++ = static_cast<unsigned char>(byte);
        });
    }
    AfterProgramWrite();
}

void CWnd::TakeText(SharedText text) {
    // Same buffer: the watch is not told.
    if (m_text.SameBuffer(text)) return;
    const TextChange change = FindChange(m_text.str(), text.str());
    TakeText(std::move(text), change);
}

void CWnd::TakeText(SharedText text, const TextChange& change) {
    // Told even of the same text: the watch may hold on to the characters.
    Rewrite(change, [&](SharedText& own) { own = std::move(text); });
}

void CWnd::Rewrite(const TextChange& change, const std::function<void(SharedText&)>& write) {
    // The removed characters must be read before `write` runs. Afterwards they are overwritten, or
    // the buffer has been replaced.
    std::u16string removed = RemovedText(m_text, change.start, change.oldEnd - change.start);
    write(m_text);
    Changed(change, std::move(removed));
}

bool CWnd::TooLong(std::size_t removed, std::size_t inserted) {
    // Checks the size the text would have: with 10 characters, removing 2 and inserting 5 gives
    // 13, which is compared with MaxTextLength.
    if (m_text.size() - removed + inserted <= MaxTextLength()) return false;
    m_owner.Notify(m_template.id, EN_MAXTEXT);
    return true;
}

void CWnd::AfterProgramWrite() {
    m_anchor = m_caret = 0;
    // Only the single-line kind is notified; a MultiLineEdit hears nothing from a program write.
    if (m_template.kind == ControlKind::Edit) m_owner.Notify(m_template.id, EN_CHANGE);
}

void CWnd::SetSel(int start, int end) {
    // A handler may put the caret where it likes while the person's edit is
    // handled; anything else ends a run of typing.
    if (m_editDepth == 0) m_history.CloseRun();
    // A start of -1 puts the anchor on the caret before any clamping. An end below 0 or past the
    // text becomes the text's end. Start is clamped, and it may lie after end, because GetSel
    // orders the two. For example, SetSel(5, -1) on a 3-character text selects [3, 3).
    const int len = static_cast<int>(m_text.size());
    if (start == -1) {
        m_anchor = m_caret;
        return;
    }
    if (end < 0 || end > len) end = len;
    start = std::clamp(start, 0, len);
    m_anchor = start;
    m_caret = end;
}

std::pair<int, int> CWnd::GetSel() const { return {std::min(m_anchor, m_caret), std::max(m_anchor, m_caret)}; }

void CWnd::SetFocus() { m_owner.SetFocusTo(m_template.id); }

Rect CWnd::GetWindowRect() const {
    // The template rect in dialog units is mapped to pixels, then shifted by the dialog window's
    // top-left corner.
    Rect client = m_owner.MapDialogRect({m_template.x, m_template.y, m_template.x + m_template.width, m_template.y + m_template.height});
    Rect window = m_owner.GetWindowRect();
    return {window.left + client.left, window.top + client.top, window.left + client.right,
            window.top + client.bottom};
}

void CWnd::ShowBalloonTip(const std::u16string& title, const std::u16string& text, BalloonIcon icon) {
    m_owner.ShowBalloon(m_template.id, title, text, icon);
}

std::u16string CWnd::ApplyCase(std::u16string text) const {
    // Only ASCII letters are changed. When both styles are set, lower case wins.
    if (HasStyle(kLowerCase)) {
        for (auto& c : text)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    } else if (HasStyle(kUpperCase)) {
        for (auto& c : text)
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

bool CWnd::Joins(EditHistory::Kind kind) const {
    const auto [s, e] = GetSel();
    // Only an empty selection can go on with a run, and the history decides whether the run of
    // `kind` continues at the caret.
    return s == e && m_history.Continues(kind, m_caret);
}

void CWnd::ReplaceSelection(std::u16string inserted, EditHistory::Kind kind, bool joins,
                            EditHistory::Selection before) {
    // Only the outermost edit opens and closes a history entry. An edit made from inside an
    // EN_CHANGE handler, while m_editDepth > 0, becomes part of it.
    const bool outer = m_editDepth == 0;
    if (outer) m_history.BeginEdit(kind, before, joins);
    ++m_editDepth;
    auto [s, e] = GetSel();
    const auto start = static_cast<std::size_t>(s);
    const auto count = static_cast<std::size_t>(e - s);
    const std::size_t length = inserted.size();
    Rewrite({start, start + count, start + length}, [&](SharedText& own) {
        // A text pasted in place of all there was becomes the text itself.
        if (start == 0 && count == own.size()) own = SharedText(std::move(inserted));
        else own.Edit().replace(start, count, inserted);
    });
    // The caret goes after the inserted text: selecting [2, 5) and inserting "xy" puts it at 4.
    m_anchor = m_caret = s + static_cast<int>(length);
    // EN_CHANGE is sent while m_editDepth is still raised. A handler's SetSel then keeps the run,
    // and KeepsRemoved keeps any length.
    m_owner.Notify(m_template.id, EN_CHANGE);
    --m_editDepth;
    if (outer)
        m_history.EndEdit({m_anchor, m_caret}, Holder());
}

bool CWnd::TypeChar(char16_t c) {
    if (!IsEdit()) return false;
    auto [s, e] = GetSel();
    if (c == u'\b') {
        // Joins and `before` are taken before the selection is widened below, because Joins needs
        // the empty selection at the caret.
        const bool joins = Joins(EditHistory::Kind::Backspace);
        const EditHistory::Selection before{m_anchor, m_caret};
        if (s == e) {
            if (s == 0) return false;
            // With nothing selected, the character before the caret is selected, or both halves of
            // a "\r\n" or surrogate pair. At position 0 there is nothing to remove.
            m_anchor = StepLeft(s);
            m_caret = s;
        }
        ReplaceSelection(u"", s == e ? EditHistory::Kind::Backspace : EditHistory::Kind::Single, joins, before);
        return true;
    }
    std::u16string inserted(1, c);
    // Enter inserts "\r\n" in a multi-line box and is refused in a single-line one.
    if (c == u'\r' || c == u'\n') {
        if (!IsMultiLine()) return false;
        inserted = u"\r\n";
    } else if (c < 0x20 && c != u'\t') {
        return false;
    } else if (c == u'\t' && !IsMultiLine()) {
        return false;
    }
    // Digits-only tests the typed character, so it also refuses Enter and Tab.
    if (HasStyle(kDigitsOnly) && !(c >= u'0' && c <= u'9')) return false;
    inserted = ApplyCase(inserted);
    const int newLength = static_cast<int>(m_text.size()) - (e - s) + static_cast<int>(inserted.size());
    // With a limit of 5 and 5 characters, nothing selected gives 6 and is refused; with one
    // character selected it gives 5 and is taken.
    if (m_limit > 0 && newLength > m_limit) return false;
    if (TooLong(static_cast<std::size_t>(e - s), inserted.size())) return false;
    // A line break is a step of its own; the characters after it start the
    // next run.
    const auto kind = inserted.size() == 1 ? EditHistory::Kind::Typing : EditHistory::Kind::Single;
    ReplaceSelection(inserted, kind, Joins(kind), {m_anchor, m_caret});
    return true;
}

bool CWnd::Paste(std::u16string text) {
    if (!IsEdit() || text.empty()) return false;
    // A single-line box keeps the text up to its first CR or LF.
    if (!IsMultiLine()) {
        auto br = text.find_first_of(u"\r\n");
        if (br != std::u16string::npos) text.resize(br);
    }
    text = ApplyCase(std::move(text));
    auto [s, e] = GetSel();
    if (m_limit > 0) {
        // The room is the limit less the characters that stay. For example, with limit 10, 8
        // characters and 2 selected, the room is 4, and pasting "abcdef" inserts "abcd".
        const int room = m_limit - (static_cast<int>(m_text.size()) - (e - s));
        if (room <= 0) return false;
        if (text.size() > static_cast<std::size_t>(room)) text.resize(static_cast<std::size_t>(room));
    }
    // An empty paste over a selection still deletes the selection; with nothing selected it does
    // nothing.
    if (text.empty() && s == e) return false;
    if (TooLong(static_cast<std::size_t>(e - s), text.size())) return false;
    // A paste never joins a run.
    ReplaceSelection(std::move(text), EditHistory::Kind::Single, false, {m_anchor, m_caret});
    return true;
}

namespace {

// A line break "\r\n" and a surrogate pair each count as one character.
bool IsPair(char16_t a, char16_t b) {
    // A high surrogate (D800–DBFF) followed by a low one (DC00–DFFF).
    return (a == u'\r' && b == u'\n') || (a >= 0xD800 && a < 0xDC00 && b >= 0xDC00 && b < 0xE000);
}

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Words for Ctrl+Left and Ctrl+Right: runs of letters and digits (and of
// any other script), runs of punctuation, with the blanks after them.
enum class CharKind { Blank, Break, Punctuation, Word };

CharKind KindOf(char16_t c) {
    // U+3000, the ideographic space, counts as a blank.
    if (c == u' ' || c == u'\t' || c == 0x3000) return CharKind::Blank;
    if (IsBreak(c)) return CharKind::Break;
    // Any other ASCII character that is not a letter, digit or underscore counts as punctuation.
    const bool asciiPunctuation = c < 0x80 && !(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'z') &&
                                  !(c >= u'A' && c <= u'Z') && c != u'_';
    // CJK punctuation (U+3001–U+303F) and the fullwidth signs U+FF01–U+FF0F are punctuation;
    // everything else outside ASCII forms words.
    const bool wideCjkPunctuation = (c > 0x3000 && c < 0x3040) || (c >= 0xFF01 && c <= 0xFF0F);
    return asciiPunctuation || wideCjkPunctuation ? CharKind::Punctuation : CharKind::Word;
}

}  // namespace

int CWnd::StepLeft(int pos) const {
    if (pos <= 0) return 0;
    // For example, in "a\r\nb", StepLeft(3) sees the pair "\r\n" and returns 1.
    return pos >= 2 && IsPair(m_text[pos - 2], m_text[pos - 1]) ? pos - 2 : pos - 1;
}

int CWnd::StepRight(int pos) const {
    const int len = static_cast<int>(m_text.size());
    if (pos >= len) return len;
    return pos + 1 < len && IsPair(m_text[pos], m_text[pos + 1]) ? pos + 2 : pos + 1;
}

int CWnd::LineStart(int pos) const {
    while (pos > 0 && m_text[pos - 1] != u'\n') --pos;
    return pos;
}

int CWnd::LineEnd(int pos) const {
    const int len = static_cast<int>(m_text.size());
    while (pos < len && m_text[pos] != u'\r' && m_text[pos] != u'\n') ++pos;
    return pos;
}

int CWnd::WordRight(int pos) const {
    const int len = static_cast<int>(m_text.size());
    if (pos >= len) return len;
    const CharKind kind = KindOf(m_text[pos]);
    // At a line break, the caret steps over it, over "\r\n" as one step.
    if (kind == CharKind::Break) return StepRight(pos);
    if (kind != CharKind::Blank)
        while (pos < len && KindOf(m_text[pos]) == kind) ++pos;
    while (pos < len && KindOf(m_text[pos]) == CharKind::Blank) ++pos;
    // For example, in "ab, cd" from 0: "ab" is skipped to 2, and no blanks follow. From 2: ',' is
    // skipped to 3, then the blank to 4.
    return pos;
}

int CWnd::WordLeft(int pos) const {
    const int from = pos;
    while (pos > 0 && KindOf(m_text[pos - 1]) == CharKind::Blank) --pos;
    if (pos == 0) return 0;
    const CharKind kind = KindOf(m_text[pos - 1]);
    // At the start of a line: to the end of the line before it.
    if (kind == CharKind::Break) return pos == from ? StepLeft(pos) : pos;
    while (pos > 0 && KindOf(m_text[pos - 1]) == kind) --pos;
    return pos;
}

int CWnd::LinesPerPage() const {
    const int height = m_owner.MapDialogRect({0, 0, 0, m_template.height}).bottom;
    // The box's height in pixels divided by the dialog's base unit, at least one line: 100 pixels
    // at a unit of 16 gives 6.
    return std::max(1, static_cast<int>(height / std::max(1.0, m_owner.BaseUnitY())));
}

int CWnd::ShownLineTarget(UINT vk) const {
    using Move = EditLayout::Move;
    if (m_layout) {
        switch (vk) {
            case VK_HOME: return m_layout->CaretTarget(Move::LineStart, m_caret);
            case VK_END: return m_layout->CaretTarget(Move::LineEnd, m_caret);
            case VK_UP: return m_layout->CaretTarget(Move::LineUp, m_caret);
            case VK_DOWN: return m_layout->CaretTarget(Move::LineDown, m_caret);
            case VK_PRIOR: return m_layout->CaretTarget(Move::PageUp, m_caret);
            case VK_NEXT: return m_layout->CaretTarget(Move::PageDown, m_caret);
            default: return m_caret;
        }
    }
    // No layout: the lines are those between line breaks, a page as many of
    // them as the box is high in the dialog's font.
    const int len = static_cast<int>(m_text.size());
    if (vk == VK_HOME) return LineStart(m_caret);
    if (vk == VK_END) return LineEnd(m_caret);
    const bool up = vk == VK_UP || vk == VK_PRIOR;
    const int steps = vk == VK_PRIOR || vk == VK_NEXT ? LinesPerPage() : 1;
    const int column = m_caret - LineStart(m_caret);
    int start = LineStart(m_caret);
    for (int i = 0; i < steps; ++i) {
        if (up) {
            if (start == 0) break;
            // Going up: start - 1 lies on the line before, and LineStart finds that line's start.
            start = LineStart(start - 1);
        } else {
            const int end = LineEnd(start);
            if (end >= len) break;
            // Going down: past the break, 2 for "\r\n", to the next line's start.
            start = LineStart(std::min(len, end + (m_text[end] == u'\r' ? 2 : 1)));
        }
    }
    // On the first or last line the caret stays. Otherwise it keeps its column, clipped to the
    // line's end. For example, in "abcd\r\nxy" with the caret at 3, Down gives start 6, column 3,
    // min(9, 8) = 8.
    return start == LineStart(m_caret) ? m_caret : std::min(start + column, LineEnd(start));
}

void CWnd::MoveCaret(int to, bool extend) {
    // Any caret move closes the typing run, so later typing is a step of its own.
    m_history.CloseRun();
    m_caret = std::clamp(to, 0, static_cast<int>(m_text.size()));
    // When extending, the anchor stays put and the selection stretches to the caret.
    if (!extend) m_anchor = m_caret;
}

void CWnd::EditKey(UINT vk, bool ctrl, bool shift) {
    if (!IsEdit()) return;
    const int len = static_cast<int>(m_text.size());
    auto [s, e] = GetSel();
    // A single-line box treats Up and Down as Left and Right, without Ctrl.
    if (!IsMultiLine()) {
        if (vk == VK_UP || vk == VK_DOWN) ctrl = false;
        if (vk == VK_UP) vk = VK_LEFT;
        if (vk == VK_DOWN) vk = VK_RIGHT;
        // A single-line box ignores Page Up and Page Down.
        if (vk == VK_PRIOR || vk == VK_NEXT) return;
    }
    switch (vk) {
        case VK_LEFT:
            // Plain Left with a selection collapses it to its start; Right collapses it to its
            // end.
            if (ctrl) MoveCaret(WordLeft(m_caret), shift);
            else if (!shift && s != e) MoveCaret(s, false);
            else MoveCaret(StepLeft(m_caret), shift);
            break;
        case VK_RIGHT:
            if (ctrl) MoveCaret(WordRight(m_caret), shift);
            else if (!shift && s != e) MoveCaret(e, false);
            else MoveCaret(StepRight(m_caret), shift);
            break;
        case VK_HOME:
            // Ctrl+Home, or Home in a single-line box, goes to the text's start. Otherwise Home
            // goes to the shown line's start.
            if (ctrl || !IsMultiLine()) MoveCaret(0, shift);
            else MoveCaret(ShownLineTarget(vk), shift);
            break;
        case VK_END:
            if (ctrl || !IsMultiLine()) MoveCaret(len, shift);
            else MoveCaret(ShownLineTarget(vk), shift);
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: MoveCaret(ShownLineTarget(vk), shift); break;
        case VK_DELETE: {
            const bool joins = Joins(EditHistory::Kind::Delete);
            const EditHistory::Selection before{m_anchor, m_caret};
            if (s == e) {
                // With nothing selected, Delete at the end does nothing; elsewhere the next
                // character, or pair, is selected and then removed.
                if (s >= len) break;
                m_anchor = s;
                m_caret = StepRight(s);
            }
            ReplaceSelection(u"", s == e ? EditHistory::Kind::Delete : EditHistory::Kind::Single, joins, before);
            break;
        }
        default: break;
    }
}

}  // namespace platform
