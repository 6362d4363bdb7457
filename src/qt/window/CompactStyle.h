// The desktop's style with the check marks and radio dots of the platform's
// dialogs: 13 pixels, 3 pixels from their caption, so that the captions fit
// the narrow boxes the templates give them. Its scroll bars keep a thumb, a
// short one, in boxes only two or three lines high. A push button with the
// keyboard's focus shows a dotted focus rectangle; one marked see-through
// keeps its outline but lets the window's picture show through its face.
#pragma once

#include <QProxyStyle>

namespace qtfront {

class CompactStyle : public QProxyStyle {
public:
    // The dynamic property that marks a see-through push button.
    static constexpr const char* kSeeThrough = "bwSeeThrough";

    // `scale`: how much the dialog is shrunk to fit a small screen (1: not
    // at all); the marks shrink with its captions.
    explicit CompactStyle(qreal scale = 1) : m_scale(scale) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // An edit box without the focus shows no caret, not even beside a
    // selection the dialog made in it.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    qreal m_scale;
};

}  // namespace qtfront
