/*
 * Shows a platform edit control as a ColourLineEdit and keeps the two in step. MirrorContent
 * copies the control's text, background and selection into the widget, changing each only where it
 * differs. Text the widget changes itself goes back through HandOverEdit, one event-loop turn
 * after textChanged. HandOverEdit diffs the control's text against the widget's and passes the
 * edit to the host. Fit shrinks the font until the control's limit of digits fits.
 */
#include "qt/views/LineEditView.h"

#include <QFontMetricsF>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/views/ColourLineEdit.h"
#include "qt/views/InputHints.h"

namespace qtfront {

using namespace platform;

// m_background starts at the default colour, so a control with no colour of its own leaves the
// widget's colour alone on the first mirror.
LineEditView::LineEditView(CWnd& control, const Context& context)
    : ControlView(control, context, new ColourLineEdit(context.window)),
      m_edit(static_cast<ColourLineEdit*>(Widget())),
      m_background(CDialogEx::kDefaultColour) {
    m_edit->setFrame(control.HasStyle(kBorder));
    if (control.HasStyle(kCentred)) m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->setStyle(context.compactStyle);
    ApplyInputHints(m_edit, control);
    // The model hears of the edit once the widget is done with the event
    // that made it.
    QObject::connect(m_edit, &QLineEdit::textChanged, m_edit,
                     [this] { QTimer::singleShot(0, m_edit, [this] { HandOverEdit(); }); });
}

namespace {

// The smallest font size a box is shrunk to; below it a text is better
// scrolled than unreadable.
constexpr qreal kSmallestPoints = 6.0;

qreal DigitsWidth(const QFont& font, int count) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (char d = '0'; d <= '9'; ++d) widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(d)));
    // The widest digit times the count, rounded up: a widest digit of 7.3 pixels and a limit of 8
    // need 59 pixels (58.4 rounded up).
    return std::ceil(widest * count);
}

}  // namespace

void LineEditView::Fit(const std::vector<std::unique_ptr<ControlView>>&, int) {
    const int limit = Control().GetLimitText();
    if (limit <= 0) return;
    // The caret after the last digit needs a pixel of its own.
    const int room = m_edit->TextRoom() - 1;
    QFont font = m_edit->font();
    // Quarter-point steps, never below 6 points: from 9 points at most 12 steps, after which a
    // long limit may still not fit.
    if (DigitsWidth(font, limit) <= room) return;
    while (DigitsWidth(font, limit) > room && font.pointSizeF() - 0.25 >= kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    m_edit->setFont(font);
}

std::optional<Selection> LineEditView::ReadSelection() const {
    const int caret = m_edit->cursorPosition();
    if (!m_edit->hasSelectedText()) return Selection{caret, caret};
    const int start = m_edit->selectionStart();
    const int end = m_edit->selectionEnd();
    // The anchor is whichever end the caret is not at: a caret at selectionStart 2 with
    // selectionEnd 5 gives Selection{5, 2}.
    return Selection{caret == start ? end : start, caret};
}

std::u16string LineEditView::ReadText() const { return m_edit->text().toStdU16String(); }

void LineEditView::MirrorContent() {
    const QString text = QString::fromStdU16String(Control().GetWindowText());
    if (m_edit->text() != text) m_edit->setText(text);
    MirrorBackground();
    const Selection want = ModelSelection();
    // setSelection takes a start and a signed length: anchor 5 and caret 2 give length -3, which
    // leaves the caret at 2.
    if (ReadSelection() != want) {
        if (want.anchor == want.caret) m_edit->setCursorPosition(want.caret);
        else m_edit->setSelection(want.anchor, want.caret - want.anchor);
    }
}

void LineEditView::MirrorBackground() {
    const uint32_t colour = Dialog().ControlBackground(Control().GetDlgCtrlID());
    if (colour == m_background) return;
    m_background = colour;
    // The default and picture backgrounds both give an invalid QColor, so the widget gets no
    // colour of its own. Any other value is RGB, made opaque by the added alpha byte.
    const bool own = colour != CDialogEx::kDefaultColour && colour != CDialogEx::kPictureBackground;
    m_edit->SetColour(own ? QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour)) : QColor());
}

void LineEditView::HandOverEdit() {
    const TextEdit edit = DiffText(Control().GetWindowText(), ReadText());
    // An empty diff reports nothing, as when MirrorContent's own setText raised textChanged with
    // the model's text.
    if (edit.start != edit.end || !edit.inserted.empty()) Host().edited(*this, edit);
}

}  // namespace qtfront
