/*
 * Builds the names that accessibility tools read for dialog controls, working from the dialog's
 * layout in template coordinates. Buttons are named by their caption, with operator symbols given
 * as words. Edit boxes take a name from ControlName by dialog and control id, or else the nearest
 * label found by position. Both get the caption of the smallest captioned group box around them as
 * a prefix.
 */
#include "qt/AccessibleNames.h"

#include <QGuiApplication>
#include <array>
#include <utility>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/AccessibleText.h"
#include "qt/Artwork.h"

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

// right and bottom are exclusive, as Holds tests.
struct Box {
    int left, top, right, bottom;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Box BoxOf(const CWnd& c) {
    const ControlTemplate& t = c.Template();
    return {t.x, t.y, t.x + t.width, t.y + t.height};
}

bool IsLabel(const CWnd& c) { return c.Kind() == ControlKind::Static && !c.GetWindowText().empty(); }

// The label right before the box on its line, else the one right above it.
QString LabelOf(const CDialogEx& dialog, const CWnd& box) {
    const Box b = BoxOf(box);
    const CWnd* above = nullptr;
    for (const auto& c : dialog.Controls()) {
        if (!IsLabel(*c)) continue;
        const Box l = BoxOf(*c);
        // A label to the left wins at once. Its right edge must lie at most kLabelGap units before
        // the box, and the box's vertical centre must fall within the label's rows. For example, a
        // label ending at 40 names a box starting at 42.
        if (l.right <= b.left && b.left - l.right <= kLabelGap && l.top <= b.CentreY() && b.CentreY() < l.bottom)
            return AccessibleText(c->GetWindowText());
        // Only the first label found above is kept; it is used only when no label on the line
        // qualifies.
        if (!above && l.bottom <= b.top && b.top - l.bottom <= kLabelGap && b.left <= l.CentreX() &&
            l.CentreX() < b.right)
            above = c.get();
    }
    return above ? AccessibleText(above->GetWindowText()) : QString();
}

// The caption of the smallest captioned group box around the control.
QString GroupOf(const CDialogEx& dialog, const CWnd& control) {
    const Box b = BoxOf(control);
    const CWnd* group = nullptr;
    long long smallest = 0;
    for (const auto& c : dialog.Controls()) {
        // The control itself is skipped, so a group box is never its own group.
        if (c.get() == &control || c->Kind() != ControlKind::GroupBox || c->GetWindowText().empty()) continue;
        const Box g = BoxOf(*c);
        const long long area = 1LL * (g.right - g.left) * (g.bottom - g.top);
        // A strict < keeps the first of equal areas, and an inner nested group beats an outer one.
        if (g.Holds(b.CentreX(), b.CentreY()) && (!group || area < smallest)) {
            group = c.get();
            smallest = area;
        }
    }
    return group ? AccessibleText(group->GetWindowText()) : QString();
}

QString ButtonName(const CWnd& button) {
    const QString caption = AccessibleText(button.GetWindowText());
    for (const auto& [symbol, word] : kOperatorWords)
        if (caption == QString::fromUtf16(symbol)) return AccessibleText(std::u16string(word));
    return caption;
}

QString BoxName(const CDialogEx& dialog, const CWnd& box) {
    const std::u16string name = ControlName(dialog.Template().id, box.GetDlgCtrlID());
    // A name from ControlName takes precedence over any label nearby.
    return name.empty() ? LabelOf(dialog, box) : AccessibleText(name);
}

QString InGroup(const QString& group, const QString& own) {
    if (group.isEmpty()) return own;
    if (own.isEmpty()) return group;
    // The group caption comes first, then the control's own name, separated by a space.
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
        case ControlKind::Static:
        case ControlKind::GroupBox: return AccessibleText(control.GetWindowText());
        case ControlKind::Picture: {
            const QString title = BitmapResourceText(control.Template().resource).title;
            // A picture uses its bitmap's title, or else the dialog's caption.
            return title.isEmpty() ? AccessibleText(dialog.Template().caption) : title;
        }
        case ControlKind::Icon: break;
    }
    // Icon controls get the application's display name.
    return AccessibleText(QGuiApplication::applicationDisplayName());
}

bool IsDecoration(const CWnd& control) {
    // A group box without a caption is only a frame and names nothing.
    return control.Kind() == ControlKind::GroupBox && control.GetWindowText().empty();
}

}  // namespace qtfront
