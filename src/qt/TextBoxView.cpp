/*
 * Mirrors a multi-line edit control into a QPlainTextEdit. MirrorContent pushes the model's text,
 * selection and scroll-to-bottom requests into the widget. HandOverEdit reports the widget's own
 * text changes to the host as one edit in control positions. Positions are converted both ways
 * against the model's current text.
 */
#include "qt/TextBoxView.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "platform/CWnd.h"

namespace qtfront {

using namespace platform;

TextBoxView::TextBoxView(CWnd& control, const Context& context)
    : ControlView(control, context, new QPlainTextEdit(context.window)),
      m_box(static_cast<QPlainTextEdit*>(Widget())),
      m_scrolledToBottom(control.ScrolledToBottomCount()) {
    m_box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_box->setVerticalScrollBarPolicy(control.HasStyle(kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_box->setFocusPolicy(Qt::ClickFocus);
    m_box->document()->setDocumentMargin(1);
    // textChanged also fires for setPlainText in MirrorContent. The deferred HandOverEdit then
    // finds the widget equal to the shown model text and returns without reporting.
    QObject::connect(m_box, &QPlainTextEdit::textChanged, m_box,
                     [this] { QTimer::singleShot(0, m_box, [this] { HandOverEdit(); }); });
}

std::optional<Selection> TextBoxView::ReadSelection() const {
    const QTextCursor cursor = m_box->textCursor();
    const std::u16string& text = Control().GetWindowText();
    // The anchor and the caret are converted separately, so a selection keeps its direction.
    return Selection{ControlPosition(text, true, cursor.anchor()), ControlPosition(text, true, cursor.position())};
}

std::u16string TextBoxView::ReadText() const { return ToControlLineBreaks(m_box->toPlainText().toStdU16String()); }

void TextBoxView::MirrorContent() {
    const std::u16string& model = Control().GetWindowText();
    const QString text = QString::fromStdU16String(ShownText(model, true));
    // Replaced only when the text differs, since setPlainText resets the cursor and the scroll
    // position.
    if (m_box->toPlainText() != text) m_box->setPlainText(text);
    const Selection sel = ModelSelection();
    const int anchor = ShownPosition(model, true, sel.anchor);
    const int caret = ShownPosition(model, true, sel.caret);
    QTextCursor cursor = m_box->textCursor();
    if (cursor.anchor() != anchor || cursor.position() != caret) {
        // Anchor first, then caret with KeepAnchor, so a backward selection stays backward.
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        m_box->setTextCursor(cursor);
    }
    // Any change of the count, not its size, triggers exactly one scroll to the bottom.
    if (Control().ScrolledToBottomCount() != m_scrolledToBottom) {
        m_scrolledToBottom = Control().ScrolledToBottomCount();
        m_box->verticalScrollBar()->setValue(m_box->verticalScrollBar()->maximum());
    }
}

void TextBoxView::HandOverEdit() {
    const std::u16string& model = Control().GetWindowText();
    const TextEdit shown = DiffText(ShownText(model, true), m_box->toPlainText().toStdU16String());
    // An empty range with nothing inserted means the widget already matches the model.
    if (shown.start == shown.end && shown.inserted.empty()) return;
    Host().edited(*this, {ControlPosition(model, true, shown.start), ControlPosition(model, true, shown.end),
                              ToControlLineBreaks(shown.inserted)});
}

}  // namespace qtfront
