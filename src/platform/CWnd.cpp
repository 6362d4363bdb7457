#include "platform/CWnd.h"

#include <algorithm>

#include "platform/CDialogEx.h"
#include "platform/LargeText.h"

namespace platform {

CWnd::CWnd(CDialogEx& owner, const ControlTemplate& tmpl) : owner_(owner), tmpl_(tmpl) {
    if (!IsEdit()) text_ = tmpl.caption;
}

bool CWnd::IsButton() const {
    switch (tmpl_.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::AutoCheckBox:
        case ControlKind::AutoRadioButton: return true;
        default: return false;
    }
}

bool CWnd::IsTabStop() const { return HasStyle(kTabStop); }

void CWnd::SetWindowText(const std::u16string& text) {
    ReserveLarge(text_, text.size());
    text_ = text;
    anchor_ = caret_ = 0;
    canUndo_ = false;
    if (tmpl_.kind == ControlKind::Edit) owner_.Notify(tmpl_.id, EN_CHANGE);
}

void CWnd::SetSel(int start, int end) {
    const int len = static_cast<int>(text_.size());
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    if (end < 0 || end > len) end = len;
    start = std::clamp(start, 0, len);
    anchor_ = start;
    caret_ = end;
}

std::pair<int, int> CWnd::GetSel() const { return {std::min(anchor_, caret_), std::max(anchor_, caret_)}; }

void CWnd::SetFocus() { owner_.SetFocusTo(tmpl_.id); }

Rect CWnd::GetWindowRect() const {
    Rect client = owner_.MapDialogRect({tmpl_.x, tmpl_.y, tmpl_.x + tmpl_.width, tmpl_.y + tmpl_.height});
    Rect window = owner_.GetWindowRect();
    return {window.left + client.left, window.top + client.top, window.left + client.right,
            window.top + client.bottom};
}

void CWnd::ShowBalloonTip(const std::u16string& title, const std::u16string& text, BalloonIcon icon) {
    owner_.ShowBalloon(tmpl_.id, title, text, icon);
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
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    canUndo_ = true;
    auto [s, e] = GetSel();
    text_.replace(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s), inserted);
    anchor_ = caret_ = s + static_cast<int>(inserted.size());
    owner_.Notify(tmpl_.id, EN_CHANGE);
}

bool CWnd::TypeChar(char16_t c) {
    if (!IsEdit()) return false;
    auto [s, e] = GetSel();
    if (c == u'\b') {
        if (s == e) {
            if (s == 0) return false;
            anchor_ = StepLeft(s);
            caret_ = s;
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
    const int newLength = static_cast<int>(text_.size()) - (e - s) + static_cast<int>(inserted.size());
    if (limit_ > 0 && newLength > limit_) return false;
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
    if (limit_ > 0) {
        const int room = limit_ - (static_cast<int>(text_.size()) - (e - s));
        if (room <= 0) return false;
        if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(room));
    }
    if (text.empty() && s == e) return false;
    ReplaceSelection(text);
    return true;
}

void CWnd::Undo() {
    if (!canUndo_) return;
    canUndo_ = false;
    text_ = undoText_;
    anchor_ = undoAnchor_;
    caret_ = undoCaret_;
    if (IsEdit()) owner_.Notify(tmpl_.id, EN_CHANGE);
}

namespace {

// A line break "\r\n" and a surrogate pair each count as one character.
bool IsPair(char16_t a, char16_t b) {
    return (a == u'\r' && b == u'\n') || (a >= 0xD800 && a < 0xDC00 && b >= 0xDC00 && b < 0xE000);
}

}  // namespace

int CWnd::StepLeft(int pos) const {
    if (pos <= 0) return 0;
    return pos >= 2 && IsPair(text_[pos - 2], text_[pos - 1]) ? pos - 2 : pos - 1;
}

int CWnd::StepRight(int pos) const {
    const int len = static_cast<int>(text_.size());
    if (pos >= len) return len;
    return pos + 1 < len && IsPair(text_[pos], text_[pos + 1]) ? pos + 2 : pos + 1;
}

int CWnd::LineStart(int pos) const {
    while (pos > 0 && text_[pos - 1] != u'\n') --pos;
    return pos;
}

int CWnd::LineEnd(int pos) const {
    const int len = static_cast<int>(text_.size());
    while (pos < len && text_[pos] != u'\r' && text_[pos] != u'\n') ++pos;
    return pos;
}

void CWnd::MoveCaret(int to, bool extend) {
    caret_ = std::clamp(to, 0, static_cast<int>(text_.size()));
    if (!extend) anchor_ = caret_;
}

void CWnd::EditKey(UINT vk, bool shift) {
    if (!IsEdit()) return;
    const int len = static_cast<int>(text_.size());
    auto [s, e] = GetSel();
    // A single-line box treats Up and Down as Left and Right.
    if (!IsMultiLine()) {
        if (vk == VK_UP) vk = VK_LEFT;
        if (vk == VK_DOWN) vk = VK_RIGHT;
    }
    switch (vk) {
        case VK_LEFT:
            if (!shift && s != e) MoveCaret(s, false);
            else MoveCaret(StepLeft(caret_), shift);
            break;
        case VK_RIGHT:
            if (!shift && s != e) MoveCaret(e, false);
            else MoveCaret(StepRight(caret_), shift);
            break;
        case VK_HOME: MoveCaret(IsMultiLine() ? LineStart(caret_) : 0, shift); break;
        case VK_END: MoveCaret(IsMultiLine() ? LineEnd(caret_) : len, shift); break;
        case VK_UP:
        case VK_DOWN: {
            const int start = LineStart(caret_);
            const int column = caret_ - start;
            int target;
            if (vk == VK_UP) {
                if (start == 0) break;
                const int prevStart = LineStart(start - 1);
                target = std::min(prevStart + column, LineEnd(prevStart));
            } else {
                const int end = LineEnd(caret_);
                if (end >= len) break;
                const int nextStart = LineStart(std::min(len, end + (text_[end] == u'\r' ? 2 : 1)));
                target = std::min(nextStart + column, LineEnd(nextStart));
            }
            MoveCaret(target, shift);
            break;
        }
        case VK_DELETE:
            if (s == e) {
                if (s >= len) break;
                anchor_ = s;
                caret_ = StepRight(s);
            }
            ReplaceSelection(u"");
            break;
        default: break;
    }
}

}  // namespace platform
