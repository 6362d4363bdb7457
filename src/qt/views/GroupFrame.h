// A group box drawn as the platform's dialogs draw it: an etched frame whose
// top edge runs through the middle of the caption, nothing behind it, so the
// dialog's background shows through.
#pragma once

#include <QGroupBox>

namespace qtfront {

class GroupFrame : public QGroupBox {
public:
    GroupFrame(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qtfront
