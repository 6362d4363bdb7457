// The warning balloon an edit box shows: a title with an icon and a message,
// placed under the box, or over it where it would cover fewer buttons there
// or where under it the screen ends. It never takes the focus. A click
// anywhere on it closes it and goes on to the control under it, as if the
// balloon had not been there: a person clicking through it loses nothing.
#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QTimer;

namespace qtfront {

class Balloon : public QFrame {
    Q_OBJECT
public:
    explicit Balloon(QWidget* owner);

    // `buttons` are the rectangles, on the screen, that the balloon should
    // rather not cover.
    void ShowAt(QWidget* anchor, const QString& title, const QString& text, const QIcon& icon,
                const QList<QRect>& buttons = {});
    QString Title() const;
    QString Text() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Gives a click the balloon was in the way of to what lies under it in
    // its owner window.
    void PassOn(const QPointF& globalPos);

    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_text;
    QTimer* m_timeout;
};

}  // namespace qtfront
