/*
 * Builds the Qt widget for a push button, check box or radio control and keeps it in step with the
 * model. MakeButton picks the widget by the control's kind. Fit widens a check box or radio
 * caption that overflows. MirrorContent copies the caption, the default state and the check from
 * the model into the widget. LeftReleased reports a release back to the dialog as a click, or as
 * focus plus mouse-up.
 */
#include "qt/views/ButtonView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/desktop/Artwork.h"
#include "qt/window/CompactStyle.h"
#include "qt/desktop/Translation.h"

namespace qtfront {

using namespace platform;

namespace {

// Every kind other than check box or radio, DefPushButton included, becomes a QPushButton, which
// returns early with its own see-through property.
QAbstractButton* MakeButton(const CWnd& c, const ControlView::Context& context) {
    const QString caption = UiText(c.GetWindowText());
    QAbstractButton* button = nullptr;
    switch (c.Kind()) {
        case ControlKind::AutoCheckBox: button = new QCheckBox(caption, context.window); break;
        case ControlKind::AutoRadioButton: {
            auto* radio = new QRadioButton(caption, context.window);
            radio->setAutoExclusive(false);  // the model keeps the groups
            button = radio;
            break;
        }
        default: {
            auto* push = new QPushButton(caption, context.window);
            // Qt would otherwise make a focused push button the default; here MirrorContent alone
            // decides which button is the default.
            push->setAutoDefault(false);
            push->setDefault(c.Kind() == ControlKind::DefPushButton);
            // The widget takes the focus from a click but not from Tab.
            push->setFocusPolicy(Qt::ClickFocus);
            // The dialog's picture shows through a button that asks for it.
            const bool seeThrough = context.dialog.ControlBackground(c.GetDlgCtrlID()) == CDialogEx::kPictureBackground;
            push->setProperty(CompactStyle::kSeeThrough, seeThrough);
            push->setStyle(context.compactStyle);
            return push;
        }
    }
    button->setStyle(context.compactStyle);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

}  // namespace

ButtonView::ButtonView(CWnd& control, const Context& context)
    : ControlView(control, context, MakeButton(control, context)), m_button(static_cast<QAbstractButton*>(Widget())) {
    m_button->setToolTip(CaptionInFull(context.dialog.Template().id, control.GetDlgCtrlID()));
}

// Example: an indicator of 13 plus spacing of 4 gives a mark of 17, and a text of 80 gives a need
// of 97. A box at left 10, width 60, with a control at left 90 in its rows gives a limit of 89, so
// the new width is max(60, min(97, 79)) = 79.
void ButtonView::Fit(const std::vector<std::unique_ptr<ControlView>>& others, int right) {
    const ControlKind kind = Control().Kind();
    if (kind != ControlKind::AutoCheckBox && kind != ControlKind::AutoRadioButton) return;
    const QStyle* style = m_button->style();
    const int mark = style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    QRect box = m_button->geometry();
    const int need = mark + m_button->fontMetrics().horizontalAdvance(m_button->text());
    if (need <= box.width()) return;
    int limit = right;
    for (const auto& other : others) {
        if (other.get() == this || other->Control().Kind() == ControlKind::GroupBox) continue;
        const QRect o = other->Widget()->geometry();
        // Only controls starting at or past the box's right edge and overlapping its rows limit
        // it; group boxes are skipped since they surround controls.
        if (o.left() >= box.left() + box.width() && o.top() <= box.bottom() && o.bottom() >= box.top())
            limit = std::min(limit, o.left() - 1);
    }
    // The width never shrinks below the template's.
    box.setWidth(std::max(box.width(), std::min(need, limit - box.left())));
    m_button->setGeometry(box);
}

std::u16string ButtonView::ReadText() const { return m_button->text().toStdU16String(); }

// A release inside reports only a click; outside, the button still took the focus, so the model
// hears focus and mouse-up.
void ButtonView::LeftReleased(bool inside) {
    const int id = Control().GetDlgCtrlID();
    if (inside) return Dialog().PersonClick(id);
    Dialog().PersonFocus(id);
    Dialog().PersonMouseUp(id);
}

void ButtonView::MirrorContent() {
    const QString text = UiText(Control().GetWindowText());
    if (m_button->text() != text) m_button->setText(text);
    if (auto* push = qobject_cast<QPushButton*>(m_button)) {
        // The focused push button is the default one; while the focus is
        // elsewhere, the dialog's own default button is.
        const CWnd* focus = Dialog().GetDlgItem(Dialog().GetFocusId());
        const bool focusOnPush = focus && (focus->Kind() == ControlKind::PushButton ||
                                           focus->Kind() == ControlKind::DefPushButton);
        // With the focus on push button A, A alone is the default. With the focus on an edit box,
        // only the DefPushButton is.
        const bool isDefault = focusOnPush ? focus == &Control() : Control().Kind() == ControlKind::DefPushButton;
        if (push->isDefault() != isDefault) push->setDefault(isDefault);
    }
    // Any state but BST_CHECKED, indeterminate included, shows unchecked.
    const bool checked = Control().GetCheck() == BST_CHECKED;
    if (m_button->isCheckable() && m_button->isChecked() != checked) m_button->setChecked(checked);
}

}  // namespace qtfront
