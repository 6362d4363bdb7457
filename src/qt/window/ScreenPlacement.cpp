#include "qt/window/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qtfront {

bool WindowsPlaceThemselves() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QPoint KeptOnScreen(const QWidget& window, const QRect& client) {
    if (!WindowsPlaceThemselves()) return client.topLeft();
    const QScreen* screen = window.screen();
    if (!screen) return client.topLeft();
    const QRect area = screen->availableGeometry();
    // The frame the desktop draws around the client area, once it is known.
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const int left = inner.left() - frame.left();
    const int top = inner.top() - frame.top();
    const int right = frame.right() - inner.right();
    const int bottom = frame.bottom() - inner.bottom();
    // At a fractional scale a logical pixel more, as device pixels round.
    const qreal ratio = window.devicePixelRatioF();
    const int spare = qFuzzyCompare(ratio, std::round(ratio)) ? 0 : 1;
    QPoint at = client.topLeft();
    at.setY(std::max(std::min(at.y(), area.bottom() - bottom - client.height() + 1 - spare), area.top() + top));
    at.setX(std::max(std::min(at.x(), area.right() - right - client.width() + 1 - spare), area.left() + left));
    return at;
}

}  // namespace qtfront
