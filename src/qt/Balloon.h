// The warning balloon an edit box shows: a title with an icon and a message,
// placed under the box. It takes no input and never takes the focus.
#pragma once

#include <QFrame>

class QLabel;
class QTimer;

namespace qtfront {

class Balloon : public QFrame {
    Q_OBJECT
public:
    explicit Balloon(QWidget* owner);

    void ShowAt(QWidget* anchor, const QString& title, const QString& text, const QIcon& icon);
    QString Title() const;
    QString Text() const;

private:
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_text;
    QTimer* m_timeout;
};

}  // namespace qtfront
