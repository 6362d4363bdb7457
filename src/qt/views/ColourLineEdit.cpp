#include "qt/views/ColourLineEdit.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qtfront {

namespace {
// QLineEdit keeps this much room between its contents rectangle and the text.
constexpr int kInnerMargin = 2;
}  // namespace

ColourLineEdit::ColourLineEdit(QWidget* parent) : QLineEdit(parent) { ApplyPalette(); }

void ColourLineEdit::SetColour(const QColor& colour) {
    if (colour == m_colour) return;
    m_colour = colour;
    ApplyPalette();
    update();
}

int ColourLineEdit::TextRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kInnerMargin;
}

void ColourLineEdit::ApplyPalette() {
    const QPalette standard = QApplication::palette(this);
    QPalette p = standard;
    const QColor base = m_colour.isValid() ? m_colour : standard.color(QPalette::Base);
    p.setColor(QPalette::Base, base);
    // The dialog's colours are light whatever the desktop's theme: the text
    // on them is dark, as the desktop's own text on its own colour is not.
    const QColor text = m_colour.isValid() ? QColor(Qt::black) : standard.color(QPalette::Text);
    p.setColor(QPalette::Text, text);
    // A box without the focus keeps its selection but does not show it.
    if (!hasFocus()) {
        p.setColor(QPalette::Highlight, base);
        p.setColor(QPalette::HighlightedText, text);
    }
    setPalette(p);
}

QVariant ColourLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && !testAttribute(Qt::WA_InputMethodEnabled)) return false;
    return QLineEdit::inputMethodQuery(query);
}

void ColourLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!m_colour.isValid()) return;
    // One pixel wide, one pixel in from the edge, at any pixel ratio.
    QPainter painter(this);
    const QRect r = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), m_colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), m_colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), m_colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), m_colour);
}

void ColourLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    ApplyPalette();
}

void ColourLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    ApplyPalette();
}

}  // namespace qtfront
