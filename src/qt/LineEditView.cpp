/*
 * Shows a model-owned edit control as a QLineEdit and keeps the two in step. MirrorContent copies
 * the model's text, background and selection into the widget, touching each only when it differs.
 * After each textChanged, one event-loop turn later, HandOverEdit reports the difference between
 * the model's text and the widget's to the host as one edit.
 */
#include "qt/LineEditView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"

namespace qtfront {

using namespace platform;

LineEditView::LineEditView(CWnd& control, const Context& context)
    : ControlView(control, context, new QLineEdit(context.window)),
      m_edit(static_cast<QLineEdit*>(Widget())),
      m_background(CDialogEx::kDefaultColour) {
    m_edit->setFrame(control.HasStyle(kBorder));
    if (control.HasStyle(kCentred)) m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->setFocusPolicy(Qt::ClickFocus);
    // The model hears of the edit once the widget is done with the event
    // that made it.
    QObject::connect(m_edit, &QLineEdit::textChanged, m_edit,
                     [this] { QTimer::singleShot(0, m_edit, [this] { HandOverEdit(); }); });
}

// Qt keeps the selection as start and end with the caret at one of them; the anchor is the other
// end. Example: 2..5 selected with the caret at 2 gives anchor 5, caret 2.
std::optional<Selection> LineEditView::ReadSelection() const {
    const int caret = m_edit->cursorPosition();
    if (!m_edit->hasSelectedText()) return Selection{caret, caret};
    const int start = m_edit->selectionStart();
    const int end = m_edit->selectionEnd();
    return Selection{caret == start ? end : start, caret};
}

std::u16string LineEditView::ReadText() const { return m_edit->text().toStdU16String(); }

void LineEditView::MirrorContent() {
    const QString text = QString::fromStdU16String(Control().GetWindowText());
    if (m_edit->text() != text) m_edit->setText(text);
    MirrorBackground();
    const Selection want = ModelSelection();
    if (ReadSelection() != want) {
        // A negative length selects backwards, which leaves the caret at want.caret.
        if (want.anchor == want.caret) m_edit->setCursorPosition(want.caret);
        else m_edit->setSelection(want.anchor, want.caret - want.anchor);
    }
}

void LineEditView::MirrorBackground() {
    const uint32_t colour = Dialog().ControlBackground(Control().GetDlgCtrlID());
    // The last colour applied is kept, so an unchanged colour costs no palette update.
    if (colour == m_background) return;
    m_background = colour;
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, colour == CDialogEx::kDefaultColour
                                         ? QApplication::palette(m_edit).color(QPalette::Base)
                                         : QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour)));
    m_edit->setPalette(palette);
}

void LineEditView::HandOverEdit() {
    const TextEdit edit = DiffText(Control().GetWindowText(), ReadText());
    // Text set by MirrorContent fires textChanged too, but it then matches the model, so the diff
    // is empty and nothing is reported.
    if (edit.start != edit.end || !edit.inserted.empty()) Host().edited(*this, edit);
}

}  // namespace qtfront
