// The desktop's style with the check marks and radio dots of the platform's
// dialogs: 13 pixels, 3 pixels from their caption, so that the captions fit
// the narrow boxes the templates give them. Its scroll bars keep a thumb, a
// short one, in boxes only two or three lines high.
#pragma once

#include <QProxyStyle>

namespace qtfront {

class CompactStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

}  // namespace qtfront
