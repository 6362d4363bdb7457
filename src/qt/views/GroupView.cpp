/*
 * Shows a group box through a GroupFrame that takes its caption from the model, centred and flat
 * by the control's styles, scaled with the dialog, and kept out of the focus and the mouse.
 */
#include "qt/views/GroupView.h"

#include "platform/CWnd.h"
#include "qt/views/GroupFrame.h"
#include "qt/desktop/Translation.h"

namespace qtfront {

using namespace platform;

GroupView::GroupView(CWnd& control, const Context& context)
    : ControlView(control, context,
                  new GroupFrame(UiText(control.GetWindowText()), context.window)),
      m_frame(static_cast<GroupFrame*>(Widget())) {
    if (control.HasStyle(kCentred)) m_frame->setAlignment(Qt::AlignHCenter);
    m_frame->setFlat(control.HasStyle(kFlat));
    m_frame->SetScale(context.scale);
    // Clicks on the frame reach the controls it surrounds.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame->setFocusPolicy(Qt::NoFocus);
    // Under the controls it surrounds, whatever their order.
    m_frame->lower();
}

std::u16string GroupView::ReadText() const { return m_frame->title().toStdU16String(); }

// The title is set only when it changed.
void GroupView::MirrorContent() {
    const QString text = UiText(Control().GetWindowText());
    if (m_frame->title() != text) m_frame->setTitle(text);
}

}  // namespace qtfront
