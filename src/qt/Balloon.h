// The warning balloon an edit box shows: a title with an icon and a message,
// placed under the box, or over it where it would cover fewer buttons there.
// It never takes the focus; a click on it closes it.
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

private:
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_text;
    QTimer* m_timeout;
};

}  // namespace qtfront
