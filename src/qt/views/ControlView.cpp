#include "qt/views/ControlView.h"

#include <QPalette>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/accessible/AccessibleNames.h"
#include "qt/views/ButtonView.h"
#include "qt/views/GroupView.h"
#include "qt/views/LineEditView.h"
#include "qt/views/StaticView.h"
#include "qt/views/TextBoxView.h"

namespace qtfront {

using namespace platform;

namespace {

std::unique_ptr<ControlView> MakeView(CWnd& control, const ControlView::Context& context) {
    switch (control.Kind()) {
        case ControlKind::Edit: return std::make_unique<LineEditView>(control, context);
        case ControlKind::MultiLineEdit: return std::make_unique<TextBoxView>(control, context);
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::AutoCheckBox:
        case ControlKind::AutoRadioButton: return std::make_unique<ButtonView>(control, context);
        case ControlKind::GroupBox: return std::make_unique<GroupView>(control, context);
        case ControlKind::Static:
        case ControlKind::Picture:
        case ControlKind::Icon: break;
    }
    return std::make_unique<StaticView>(control, context);
}

// A control drawn over the light picture: its radio dot, check mark, box
// face and outline take fixed light colours, those of a light desktop, so
// that a dark theme does not turn an empty radio into a black disc. The
// style's own palette will not do: under some desktops' themes it is the
// theme's, dark too. Only the selection colour stays the desktop's.
QPalette PaletteOverPicture(const QWidget& widget) {
    struct Shade {
        QPalette::ColorRole role;
        QRgb colour;
        QRgb disabled;
    };
    static constexpr Shade kLight[] = {
        {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE}, {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
        {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},      {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
        {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},       {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
        {QPalette::Text, 0xFF000000, 0xFFBEBEBE},       {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE}, {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
        {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},     {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
        {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7}, {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette palette = widget.palette();
    for (const Shade& shade : kLight) {
        palette.setColor(QPalette::Active, shade.role, QColor::fromRgba(shade.colour));
        palette.setColor(QPalette::Inactive, shade.role, QColor::fromRgba(shade.colour));
        palette.setColor(QPalette::Disabled, shade.role, QColor::fromRgba(shade.disabled));
    }
    return palette;
}

}  // namespace

std::unique_ptr<ControlView> ControlView::Create(CWnd& control, const Context& context) {
    std::unique_ptr<ControlView> view = MakeView(control, context);
    // Assistive technologies name the control from what the window shows.
    view->Widget()->setAccessibleName(AccessibleName(context.dialog, control));
    // The dialog's own picture is light whatever the desktop's theme: a text
    // drawn straight on it is dark. Everything else keeps the theme's colours.
    const bool onPicture = context.dialog.BackgroundImage() != 0 &&
                           context.dialog.ControlBackground(control.GetDlgCtrlID()) == CDialogEx::kPictureBackground;
    if (onPicture) view->Widget()->setPalette(PaletteOverPicture(*view->Widget()));
    return view;
}

namespace {
// The widget's property that leads back to its view.
constexpr const char* kViewProperty = "bwControlView";
}  // namespace

ControlView::ControlView(CWnd& control, const Context& context, QWidget* widget)
    : m_control(control), m_context(context), m_widget(widget) {
    m_widget->setProperty(kViewProperty, QVariant::fromValue(static_cast<void*>(this)));
}

// The window deletes its views before their widgets.
ControlView::~ControlView() { m_widget->setProperty(kViewProperty, QVariant()); }

ControlView* ControlView::Of(const QObject* widget) {
    return widget ? static_cast<ControlView*>(widget->property(kViewProperty).value<void*>()) : nullptr;
}

void ControlView::Place(const QRect& rect) { m_widget->setGeometry(rect); }

void ControlView::Fit(const std::vector<std::unique_ptr<ControlView>>&, int) {}

void ControlView::Mirror() {
    const QSignalBlocker blocker(m_widget);
    // A control below the edge of a shrunk window is hidden too: nothing can
    // then put the focus there, and assistive technologies hear it is not
    // showing.
    const bool shown = Dialog().IsShownInWindow(m_control);
    if (m_widget->isHidden() == shown) m_widget->setVisible(shown);
    MirrorContent();
}

std::optional<Selection> ControlView::ReadSelection() const { return std::nullopt; }

void ControlView::LeftReleased(bool) {
    const std::optional<Selection> shown = ReadSelection();
    if (!shown) return Dialog().PersonMouseUp(0);
    const int id = m_control.GetDlgCtrlID();
    Dialog().PersonSelect(id, shown->anchor, shown->caret);
    Dialog().PersonMouseUp(id);
}

QRect ControlView::TemplateRect(const CWnd& control) const {
    const ControlTemplate& t = control.Template();
    const Rect r = Dialog().MapDialogRect({t.x, t.y, t.x + t.width, t.y + t.height});
    return {r.left, r.top, r.Width(), r.Height()};
}

Selection ControlView::ModelSelection() const {
    const auto [start, end] = m_control.GetSel();
    return {m_control.Caret() == start ? end : start, m_control.Caret()};
}

}  // namespace qtfront
