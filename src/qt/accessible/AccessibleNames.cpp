/*
 * Derives accessible names and groups from the dialog template's geometry in dialog units.
 * Operator buttons take the word paired with their symbol. Edit boxes take a name from ControlName
 * or from an adjacent label. Buttons and boxes are prefixed with the name of their group. A
 * control's group is the smallest named group box that holds it, and unnamed group boxes count as
 * decoration.
 */
#include "qt/accessible/AccessibleNames.h"

#include <QGuiApplication>
#include <array>
#include <utility>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/accessible/AccessibleText.h"
#include "qt/desktop/Artwork.h"

namespace qtfront {

using namespace platform;

namespace {

// A label this many dialog units away from its box still names it.
constexpr int kLabelGap = 4;

// Buttons captioned with an operator's symbol are named for what they do, in
// the words of the program's own manual where it has them.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 10> kOperatorWords = {{
    {u"+", u"加"}, {u"-", u"减"}, {u"x", u"乘"}, {u"/", u"除"}, {u"%", u"取余"},
    {u"&", u"与"}, {u"|", u"或"}, {u"^", u"异或"}, {u"<<", u"左移"}, {u">>", u"右移"},
}};

// Edges of a control's template rectangle. Holds counts touching edges as inside. The centres
// round down by integer division.
struct Box {
    int left, top, right, bottom;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
    bool Holds(const Box& b) const { return b.left >= left && b.right <= right && b.top >= top && b.bottom <= bottom; }
};

Box BoxOf(const CWnd& c) {
    const ControlTemplate& t = c.Template();
    return {t.x, t.y, t.x + t.width, t.y + t.height};
}

// A label is a static control with non-empty text.
bool IsLabel(const CWnd& c) { return c.Kind() == ControlKind::Static && !c.GetWindowText().empty(); }

// The label right before the box on its line, else the one right above it.
QString LabelOf(const CDialogEx& dialog, const CWnd& box) {
    // A label to the left is returned at once; for a label above, the first match in dialog order
    // is kept. For example, a box at x 50–100, y 20–32 has CentreY 26. A label spanning x 10–47, y
    // 20–30 ends 3 units left of it, and 20 ≤ 26 < 30, so it names the box.
    const Box b = BoxOf(box);
    const CWnd* above = nullptr;
    for (const auto& c : dialog.Controls()) {
        if (!IsLabel(*c)) continue;
        const Box l = BoxOf(*c);
        if (l.right <= b.left && b.left - l.right <= kLabelGap && l.top <= b.CentreY() && b.CentreY() < l.bottom)
            return AccessibleText(c->GetWindowText());
        if (!above && l.bottom <= b.top && b.top - l.bottom <= kLabelGap && b.left <= l.CentreX() &&
            l.CentreX() < b.right)
            above = c.get();
    }
    return above ? AccessibleText(above->GetWindowText()) : QString();
}

// The frame without a caption, as the program names it from what it holds.
std::u16string FrameNameOf(const CDialogEx& dialog, const CWnd& frame) {
    const Box f = BoxOf(frame);
    for (const auto& c : dialog.Controls()) {
        // Skips the frame itself, other group boxes, and controls not wholly inside. The first
        // held control in dialog order with a non-empty FrameName names the frame.
        if (c.get() == &frame || c->Kind() == ControlKind::GroupBox || !f.Holds(BoxOf(*c))) continue;
        std::u16string name = FrameName(dialog.Template().id, c->GetDlgCtrlID());
        if (!name.empty()) return name;
    }
    return {};
}

QString GroupOf(const CDialogEx& dialog, const CWnd& control) {
    const CWnd* group = GroupAround(dialog, control);
    return group ? GroupName(dialog, *group) : QString();
}

QString ButtonName(const CWnd& button) {
    const QString caption = AccessibleText(button.GetWindowText());
    for (const auto& [symbol, word] : kOperatorWords)
        if (caption == QString::fromUtf16(symbol)) return AccessibleText(std::u16string(word));
    return caption;
}

QString BoxName(const CDialogEx& dialog, const CWnd& box) {
    const std::u16string name = ControlName(dialog.Template().id, box.GetDlgCtrlID());
    // The ControlName table takes precedence over geometry.
    return name.empty() ? LabelOf(dialog, box) : AccessibleText(name);
}

QString InGroup(const QString& group, const QString& own) {
    // A control captioned as its group (the radio "移位") is named once.
    if (group.isEmpty() || own == group) return own;
    if (own.isEmpty()) return group;
    return AccessibleText(QStringLiteral("%1 %2")).arg(group, own);
}

}  // namespace

QString AccessibleName(const CDialogEx& dialog, const CWnd& control) {
    switch (control.Kind()) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::AutoCheckBox:
        case ControlKind::AutoRadioButton: return InGroup(GroupOf(dialog, control), ButtonName(control));
        case ControlKind::Edit:
        case ControlKind::MultiLineEdit: return InGroup(GroupOf(dialog, control), BoxName(dialog, control));
        case ControlKind::Static: return AccessibleText(control.GetWindowText());
        case ControlKind::GroupBox: return GroupName(dialog, control);
        case ControlKind::Picture: {
            const QString title = BitmapResourceText(control.Template().resource).title;
            return title.isEmpty() ? AccessibleText(dialog.Template().caption) : title;
        }
        case ControlKind::Icon: break;
    }
    // Icons take the application's display name.
    return AccessibleText(QGuiApplication::applicationDisplayName());
}

bool IsGroup(const CDialogEx& dialog, const CWnd& control) {
    return control.Kind() == ControlKind::GroupBox &&
           (!control.GetWindowText().empty() || !FrameNameOf(dialog, control).empty());
}

bool IsDecoration(const CDialogEx& dialog, const CWnd& control) {
    return control.Kind() == ControlKind::GroupBox && !IsGroup(dialog, control);
}

// Group boxes never lie in a group. Among the named groups that hold the control, the smallest
// area wins, so nested groups give the innermost. For example, areas of 8000 and 1200 give the
// 1200 one. The area is computed in long long.
const CWnd* GroupAround(const CDialogEx& dialog, const CWnd& control) {
    if (control.Kind() == ControlKind::GroupBox) return nullptr;
    const Box b = BoxOf(control);
    const CWnd* group = nullptr;
    long long smallest = 0;
    for (const auto& c : dialog.Controls()) {
        if (c.get() == &control || !IsGroup(dialog, *c)) continue;
        const Box g = BoxOf(*c);
        const long long area = 1LL * (g.right - g.left) * (g.bottom - g.top);
        // The strict comparison keeps the earlier of two equal-sized groups in dialog order.
        if (g.Holds(b) && (!group || area < smallest)) {
            group = c.get();
            smallest = area;
        }
    }
    return group;
}

QString GroupName(const CDialogEx& dialog, const CWnd& group) {
    // The caption comes first; otherwise the name derived from the frame's contents, which may be
    // empty.
    if (!group.GetWindowText().empty()) return AccessibleText(group.GetWindowText());
    return AccessibleText(FrameNameOf(dialog, group));
}

}  // namespace qtfront
