#include "qt/views/TextBoxView.h"

#include <QAccessible>
#include <QScrollBar>
#include <QStringView>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/views/InputHints.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/views/TextCheck.h"

namespace qtfront {

using namespace platform;

TextBoxView::TextBoxView(CWnd& control, const Context& context)
    : ControlView(control, context, new PlainTextBox(context.window)),
      m_box(static_cast<PlainTextBox*>(Widget())),
      m_scrolledToBottom(control.ScrolledToBottomCount()) {
    m_box->setVerticalScrollBarPolicy(control.HasStyle(kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_box->verticalScrollBar()->setStyle(context.compactStyle);
    m_box->setFocusPolicy(Qt::ClickFocus);
    ApplyInputHints(m_box, control);
    control.SetLayout(this);
    control.SetTextWatch(this);
    Told();
    // The box compares with what it shows and wraps again only the changed
    // range; then it shows the control's own characters instead of a copy.
    const SharedText& model = control.WindowText();
    if (model.IsNarrow()) {
        const QLatin1StringView bytes(model.Bytes().data(), static_cast<qsizetype>(model.size()));
        m_box->SetText(QString(bytes));
        m_box->ShowText(bytes, 0, 0, 0, {});
    } else {
        const QStringView text(model.str().data(), static_cast<qsizetype>(model.size()));
        m_box->SetText(text);
        m_box->ShowText(text, 0, 0, 0, {});
    }
    QObject::connect(m_box, &PlainTextBox::EditRequested, m_box,
                     [this](int start, int end, const QString& text) { HandOverEdit(start, end, text); });
}

TextBoxView::~TextBoxView() {
    Control().SetLayout(nullptr);
    Control().SetTextWatch(nullptr);
}

// Only assistive technologies hear what went.
bool TextBoxView::WantsRemovedText() const { return QAccessible::isActive(); }

void TextBoxView::TextReplaced(int start, int oldEnd, int newEnd, std::u16string_view removed) {
    const SharedText& model = Control().WindowText();
    CheckText(model.size() - static_cast<std::size_t>(newEnd - start) + static_cast<std::size_t>(oldEnd - start) ==
                  m_toldSize,
              "a text box was not told of a change of its control's text");
    Told();
    // The box's characters are the control's, which have changed already:
    // it follows at once, before anything reads them.
    if (model.IsNarrow())
        m_box->ShowText(QLatin1StringView(model.Bytes().data(), static_cast<qsizetype>(model.size())), start, oldEnd,
                        newEnd, removed);
    else
        m_box->ShowText(QStringView(model.str().data(), static_cast<qsizetype>(model.size())), start, oldEnd, newEnd,
                        removed);
}

int TextBoxView::CaretTarget(Move move, int caret) {
    static constexpr PlainTextBox::LineMove kMoves[] = {
        PlainTextBox::LineMove::Start, PlainTextBox::LineMove::End,    PlainTextBox::LineMove::Up,
        PlainTextBox::LineMove::Down,  PlainTextBox::LineMove::PageUp, PlainTextBox::LineMove::PageDown};
    return ControlAt(m_box->LineMoveTarget(kMoves[static_cast<int>(move)], ShownAt(caret)));
}

// The box holds the control's characters and knows where their pairs are.
int TextBoxView::ShownAt(int controlPos) const { return m_box->ShownPosition(controlPos); }

int TextBoxView::ControlAt(int shownPos) const { return m_box->TextPosition(shownPos); }

std::optional<Selection> TextBoxView::ReadSelection() const {
    return Selection{ControlAt(m_box->Anchor()), ControlAt(m_box->Position())};
}

std::u16string TextBoxView::ReadText() const { return ToControlLineBreaks(m_box->Text().toStdU16String()); }

void TextBoxView::Told() {
    m_toldSize = Control().WindowText().size();
    m_toldStamp = Control().WindowText().Stamp();
}

void TextBoxView::CheckFollows() const {
    const SharedText& model = Control().WindowText();
    CheckText(model.size() == m_toldSize && model.Stamp() == m_toldStamp,
              "a text box shows a text its control no longer has");
}

void TextBoxView::MirrorContent() {
    CheckFollows();
    m_box->SetMaximumLength(Control().GetLimitText());
    const Selection sel = ModelSelection();
    const int anchor = ShownAt(sel.anchor);
    const int caret = ShownAt(sel.caret);
    if (m_box->Anchor() != anchor || m_box->Position() != caret) {
        m_box->SetSelection(anchor, caret);
        m_box->EnsureCaretVisible();
    }
    if (Control().ScrolledToBottomCount() != m_scrolledToBottom) {
        m_scrolledToBottom = Control().ScrolledToBottomCount();
        // The box being typed in keeps its caret in view; the dialog scrolls
        // its boxes to their ends after every change of the text, which
        // would take the caret away from the person typing in line 1.
        if (Dialog().GetFocusId() == Control().GetDlgCtrlID()) m_box->EnsureCaretVisible();
        else m_box->ScrollToBottom();
    }
}

void TextBoxView::HandOverEdit(int start, int end, const QString& text) {
    CheckFollows();
    Host().edited(*this, {ControlAt(start), ControlAt(end), ToControlLineBreaks(text.toStdU16String())});
}

}  // namespace qtfront
