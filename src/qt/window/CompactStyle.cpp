#include "qt/window/CompactStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace qtfront {

void CompactStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element == CE_PushButton) {
        QProxyStyle::drawControl(element, option, painter, widget);
        // The keyboard's focus on a push button shows as a dotted rectangle
        // inside it, apart from the default button's outline.
        if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
            painter->save();
            QPen dots(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
            dots.setCosmetic(true);
            painter->setPen(dots);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(3, 3, -4, -4));
            painter->restore();
        }
        return;
    }
    if (element != CE_PushButtonBevel || !widget || !widget->property(kSeeThrough).toBool())
        return QProxyStyle::drawControl(element, option, painter, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool down = option->state & (State_Sunken | State_On);
    const bool marked = (button && (button->features & QStyleOptionButton::DefaultButton)) ||
                        ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange));
    const QPalette& palette = option->palette;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // Pressed or under the mouse, the face is shaded a little; the picture
    // still shows.
    if (down) painter->setBrush(QColor(0, 0, 0, 40));
    else if (option->state & State_MouseOver) painter->setBrush(QColor(255, 255, 255, 70));
    else painter->setBrush(Qt::NoBrush);
    painter->setPen(marked ? palette.color(QPalette::Highlight).darker(110) : palette.color(QPalette::Window).darker(150));
    painter->drawRoundedRect(frame, 2, 2);
    painter->restore();
}

int CompactStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_BlinkCursorWhenTextSelected && widget && !widget->hasFocus()) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return std::max(8, qRound(12 * m_scale));
        // Captions such as "大端" and "64位" end a dialog unit from their
        // group's frame; this keeps a clear pixel before it at every scale.
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing: return 2;
        case PM_ScrollBarSliderMin: return 6;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

}  // namespace qtfront
