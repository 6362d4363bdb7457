#include "platform/CWnd.h"

#include <algorithm>

#include "platform/CDialogEx.h"
#include "platform/LargeText.h"

namespace platform {

CWnd::CWnd(CDialogEx& owner, const ControlTemplate& tmpl) : m_owner(owner), m_template(tmpl) {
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

bool CWnd::IsTabStop() const { return HasStyle(kTabStop); }

void CWnd::SetWindowText(const std::u16string& text) {
    ReserveLarge(m_text, text.size());
    m_text = text;
    m_anchor = m_caret = 0;
    m_canUndo = false;
    if (m_template.kind == ControlKind::Edit) m_owner.Notify(m_template.id, EN_CHANGE);
}

void CWnd::SetSel(int start, int end) {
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
    Rect client = m_owner.MapDialogRect({m_template.x, m_template.y, m_template.x + m_template.width, m_template.y + m_template.height});
    Rect window = m_owner.GetWindowRect();
    return {window.left + client.left, window.top + client.top, window.left + client.right,
            window.top + client.bottom};
}

void CWnd::ShowBalloonTip(const std::u16string& title, const std::u16string& text, BalloonIcon icon) {
    m_owner.ShowBalloon(m_template.id, title, text, icon);
}

std::u16string CWnd::ApplyCase(std::u16string text) const {
    if (HasStyle(kLowerCase)) {
        for (auto& c : text)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    } else if (HasStyle(kUpperCase)) {
        for (auto& c : text)
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

void CWnd::ReplaceSelection(const std::u16string& inserted) {
    m_undoText = m_text;
    m_undoAnchor = m_anchor;
    m_undoCaret = m_caret;
    m_canUndo = true;
    auto [s, e] = GetSel();
    m_text.replace(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s), inserted);
    m_anchor = m_caret = s + static_cast<int>(inserted.size());
    m_owner.Notify(m_template.id, EN_CHANGE);
}

bool CWnd::TypeChar(char16_t c) {
    if (!IsEdit()) return false;
    auto [s, e] = GetSel();
    if (c == u'\b') {
        if (s == e) {
            if (s == 0) return false;
            m_anchor = StepLeft(s);
            m_caret = s;
        }
        ReplaceSelection(u"");
        return true;
    }
    std::u16string inserted(1, c);
    if (c == u'\r' || c == u'\n') {
        if (!IsMultiLine()) return false;
        inserted = u"\r\n";
    } else if (c < 0x20 && c != u'\t') {
        return false;
    } else if (c == u'\t' && !IsMultiLine()) {
        return false;
    }
    if (HasStyle(kDigitsOnly) && !(c >= u'0' && c <= u'9')) return false;
    inserted = ApplyCase(inserted);
    const int newLength = static_cast<int>(m_text.size()) - (e - s) + static_cast<int>(inserted.size());
    if (m_limit > 0 && newLength > m_limit) return false;
    ReplaceSelection(inserted);
    return true;
}

bool CWnd::Paste(std::u16string text) {
    if (!IsEdit() || text.empty()) return false;
    if (!IsMultiLine()) {
        auto br = text.find_first_of(u"\r\n");
        if (br != std::u16string::npos) text.resize(br);
    }
    text = ApplyCase(std::move(text));
    auto [s, e] = GetSel();
    if (m_limit > 0) {
        const int room = m_limit - (static_cast<int>(m_text.size()) - (e - s));
        if (room <= 0) return false;
        if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(room));
    }
    if (text.empty() && s == e) return false;
    ReplaceSelection(text);
    return true;
}

void CWnd::Undo() {
    if (!m_canUndo) return;
    m_canUndo = false;
    m_text = m_undoText;
    m_anchor = m_undoAnchor;
    m_caret = m_undoCaret;
    if (IsEdit()) m_owner.Notify(m_template.id, EN_CHANGE);
}

namespace {

// A line break "\r\n" and a surrogate pair each count as one character.
bool IsPair(char16_t a, char16_t b) {
    return (a == u'\r' && b == u'\n') || (a >= 0xD800 && a < 0xDC00 && b >= 0xDC00 && b < 0xE000);
}

}  // namespace

int CWnd::StepLeft(int pos) const {
    if (pos <= 0) return 0;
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

void CWnd::MoveCaret(int to, bool extend) {
    m_caret = std::clamp(to, 0, static_cast<int>(m_text.size()));
    if (!extend) m_anchor = m_caret;
}

void CWnd::EditKey(UINT vk, bool shift) {
    if (!IsEdit()) return;
    const int len = static_cast<int>(m_text.size());
    auto [s, e] = GetSel();
    // A single-line box treats Up and Down as Left and Right.
    if (!IsMultiLine()) {
        if (vk == VK_UP) vk = VK_LEFT;
        if (vk == VK_DOWN) vk = VK_RIGHT;
    }
    switch (vk) {
        case VK_LEFT:
            if (!shift && s != e) MoveCaret(s, false);
            else MoveCaret(StepLeft(m_caret), shift);
            break;
        case VK_RIGHT:
            if (!shift && s != e) MoveCaret(e, false);
            else MoveCaret(StepRight(m_caret), shift);
            break;
        case VK_HOME: MoveCaret(IsMultiLine() ? LineStart(m_caret) : 0, shift); break;
        case VK_END: MoveCaret(IsMultiLine() ? LineEnd(m_caret) : len, shift); break;
        case VK_UP:
        case VK_DOWN: {
            const int start = LineStart(m_caret);
            const int column = m_caret - start;
            int target;
            if (vk == VK_UP) {
                if (start == 0) break;
                const int prevStart = LineStart(start - 1);
                target = std::min(prevStart + column, LineEnd(prevStart));
            } else {
                const int end = LineEnd(m_caret);
                if (end >= len) break;
                const int nextStart = LineStart(std::min(len, end + (m_text[end] == u'\r' ? 2 : 1)));
                target = std::min(nextStart + column, LineEnd(nextStart));
            }
            MoveCaret(target, shift);
            break;
        }
        case VK_DELETE:
            if (s == e) {
                if (s >= len) break;
                m_anchor = s;
                m_caret = StepRight(s);
            }
            ReplaceSelection(u"");
            break;
        default: break;
    }
}

}  // namespace platform
