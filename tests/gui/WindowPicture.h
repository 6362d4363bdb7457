// A window grabbed as it shows on the screen, read in the window's own
// coordinates whatever the screen's pixel ratio: each logical pixel reads as
// the device pixel at its centre.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class WindowPicture {
public:
    explicit WindowPicture(QWidget* window) : m_window(window), m_image(window->grab().toImage()) {}

    qreal Ratio() const { return m_image.devicePixelRatio(); }
    QColor At(int x, int y) const { return m_image.pixelColor(Device(x), Device(y)); }
    // Where a child widget of the window is, in the window's coordinates.
    QRect RectOf(const QWidget* w) const { return QRect(w->mapTo(m_window, QPoint(0, 0)), w->size()); }
    // The picture tiled behind the window, at the same point.
    static QColor TiledAt(const QPixmap& tile, qreal ratio, int x, int y) {
        const QImage image = tile.toImage();
        const int dx = static_cast<int>((x + 0.5) * ratio) % image.width();
        const int dy = static_cast<int>((y + 0.5) * ratio) % image.height();
        return image.pixelColor(dx, dy);
    }
    // How much of a rectangle shows the tiled picture unchanged, 0 to 1.
    double PictureShare(const QPixmap& tile, const QRect& rect) const {
        const QImage image = tile.toImage();
        int same = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const int dx = static_cast<int>((x + 0.5) * Ratio()) % image.width();
                const int dy = static_cast<int>((y + 0.5) * Ratio()) % image.height();
                if (At(x, y) == image.pixelColor(dx, dy)) ++same;
            }
        return double(same) / (rect.width() * rect.height());
    }

private:
    int Device(int logical) const { return static_cast<int>((logical + 0.5) * Ratio()); }

    QWidget* m_window;
    QImage m_image;
};
