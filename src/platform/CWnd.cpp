#include "platform/CWnd.h"

#include <algorithm>

#include "platform/CDialogEx.h"
#include "platform/EditLayout.h"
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
    canRedo_ = false;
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
    canRedo_ = false;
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
    canRedo_ = true;
    redoText_ = text_;
    redoAnchor_ = anchor_;
    redoCaret_ = caret_;
    text_ = undoText_;
    anchor_ = undoAnchor_;
    caret_ = undoCaret_;
    if (IsEdit()) owner_.Notify(tmpl_.id, EN_CHANGE);
}

void CWnd::Redo() {
    if (!canRedo_) return;
    canRedo_ = false;
    canUndo_ = true;
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    text_ = redoText_;
    anchor_ = redoAnchor_;
    caret_ = redoCaret_;
    if (IsEdit()) owner_.Notify(tmpl_.id, EN_CHANGE);
}

namespace {

// A line break "\r\n" and a surrogate pair each count as one character.
bool IsPair(char16_t a, char16_t b) {
    return (a == u'\r' && b == u'\n') || (a >= 0xD800 && a < 0xDC00 && b >= 0xDC00 && b < 0xE000);
}

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Words for Ctrl+Left and Ctrl+Right: runs of letters and digits (and of
// any other script), runs of punctuation, with the blanks after them.
enum class CharKind { Blank, Break, Punctuation, Word };

CharKind KindOf(char16_t c) {
    if (c == u' ' || c == u'\t' || c == 0x3000) return CharKind::Blank;
    if (IsBreak(c)) return CharKind::Break;
    const bool asciiPunctuation = c < 0x80 && !(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'z') &&
                                  !(c >= u'A' && c <= u'Z') && c != u'_';
    const bool wideCjkPunctuation = (c > 0x3000 && c < 0x3040) || (c >= 0xFF01 && c <= 0xFF0F);
    return asciiPunctuation || wideCjkPunctuation ? CharKind::Punctuation : CharKind::Word;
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

int CWnd::WordRight(int pos) const {
    const int len = static_cast<int>(text_.size());
    if (pos >= len) return len;
    const CharKind kind = KindOf(text_[pos]);
    if (kind == CharKind::Break) return StepRight(pos);
    if (kind != CharKind::Blank)
        while (pos < len && KindOf(text_[pos]) == kind) ++pos;
    while (pos < len && KindOf(text_[pos]) == CharKind::Blank) ++pos;
    return pos;
}

int CWnd::WordLeft(int pos) const {
    const int from = pos;
    while (pos > 0 && KindOf(text_[pos - 1]) == CharKind::Blank) --pos;
    if (pos == 0) return 0;
    const CharKind kind = KindOf(text_[pos - 1]);
    // At the start of a line: to the end of the line before it.
    if (kind == CharKind::Break) return pos == from ? StepLeft(pos) : pos;
    while (pos > 0 && KindOf(text_[pos - 1]) == kind) --pos;
    return pos;
}

int CWnd::LinesPerPage() const {
    const int height = owner_.MapDialogRect({0, 0, 0, tmpl_.height}).bottom;
    return std::max(1, height / std::max(1, owner_.BaseUnitY()));
}

int CWnd::ShownLineTarget(UINT vk) const {
    using Move = EditLayout::Move;
    if (layout_) {
        switch (vk) {
            case VK_HOME: return layout_->CaretTarget(Move::LineStart, caret_);
            case VK_END: return layout_->CaretTarget(Move::LineEnd, caret_);
            case VK_UP: return layout_->CaretTarget(Move::LineUp, caret_);
            case VK_DOWN: return layout_->CaretTarget(Move::LineDown, caret_);
            case VK_PRIOR: return layout_->CaretTarget(Move::PageUp, caret_);
            case VK_NEXT: return layout_->CaretTarget(Move::PageDown, caret_);
            default: return caret_;
        }
    }
    // No layout: the lines are those between line breaks, a page as many of
    // them as the box is high in the dialog's font.
    const int len = static_cast<int>(text_.size());
    if (vk == VK_HOME) return LineStart(caret_);
    if (vk == VK_END) return LineEnd(caret_);
    const bool up = vk == VK_UP || vk == VK_PRIOR;
    const int steps = vk == VK_PRIOR || vk == VK_NEXT ? LinesPerPage() : 1;
    const int column = caret_ - LineStart(caret_);
    int start = LineStart(caret_);
    for (int i = 0; i < steps; ++i) {
        if (up) {
            if (start == 0) break;
            start = LineStart(start - 1);
        } else {
            const int end = LineEnd(start);
            if (end >= len) break;
            start = LineStart(std::min(len, end + (text_[end] == u'\r' ? 2 : 1)));
        }
    }
    return start == LineStart(caret_) ? caret_ : std::min(start + column, LineEnd(start));
}

void CWnd::MoveCaret(int to, bool extend) {
    caret_ = std::clamp(to, 0, static_cast<int>(text_.size()));
    if (!extend) anchor_ = caret_;
}

void CWnd::EditKey(UINT vk, bool ctrl, bool shift) {
    if (!IsEdit()) return;
    const int len = static_cast<int>(text_.size());
    auto [s, e] = GetSel();
    // A single-line box treats Up and Down as Left and Right, without Ctrl.
    if (!IsMultiLine()) {
        if (vk == VK_UP || vk == VK_DOWN) ctrl = false;
        if (vk == VK_UP) vk = VK_LEFT;
        if (vk == VK_DOWN) vk = VK_RIGHT;
        if (vk == VK_PRIOR || vk == VK_NEXT) return;
    }
    switch (vk) {
        case VK_LEFT:
            if (ctrl) MoveCaret(WordLeft(caret_), shift);
            else if (!shift && s != e) MoveCaret(s, false);
            else MoveCaret(StepLeft(caret_), shift);
            break;
        case VK_RIGHT:
            if (ctrl) MoveCaret(WordRight(caret_), shift);
            else if (!shift && s != e) MoveCaret(e, false);
            else MoveCaret(StepRight(caret_), shift);
            break;
        case VK_HOME:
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
