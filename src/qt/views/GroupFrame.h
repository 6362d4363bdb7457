// A group box drawn as the platform's dialogs draw it: an etched frame whose
// top edge runs through the middle of the caption, nothing behind it, so the
// dialog's background shows through.
#pragma once

#include <QGroupBox>

class QPainter;

namespace qtfront {

class GroupFrame : public QGroupBox {
public:
    GroupFrame(const QString& title, QWidget* parent);

    // How much the dialog is shrunk to fit a small screen (1: not at all):
    // the frame's lines grow thinner with it, clear of the controls inside.
    // Shrunk, or at a ratio between whole numbers, they are drawn in whole
    // device pixels.
    void SetScale(qreal scale) { m_scale = scale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintLines(QPainter& p, int top);

    qreal m_scale = 1;
};

}  // namespace qtfront
