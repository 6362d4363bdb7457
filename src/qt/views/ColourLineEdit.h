// The QLineEdit of a single-line edit box, as the platform's edit control
// looks: filled and outlined in a colour of the dialog's choosing, and
// showing its selection and caret only while it has the focus, so that a
// person sees at once which box the next key goes to.
#pragma once

#include <QColor>
#include <QLineEdit>

namespace qtfront {

class ColourLineEdit : public QLineEdit {
public:
    explicit ColourLineEdit(QWidget* parent);

    // Fills the box with this colour and draws a one-pixel outline in it just
    // inside the frame; an invalid colour gives the desktop's own look.
    void SetColour(const QColor& colour);
    QColor Colour() const { return m_colour; }
    // The width the text has before the box scrolls it, caret included.
    int TextRoom() const;

    // Input methods stay away from a box whose input method is switched off;
    // QLineEdit itself tells them it takes one whenever it is enabled.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplyPalette();

    QColor m_colour;
};

}  // namespace qtfront
