#include "qt/window/FixedSizeWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "qt/window/WaylandToplevel.h"
#include "qt/window/WindowHints.h"

namespace qtfront {

namespace {

constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;

class FixedSizeGuard : public QObject {
public:
    explicit FixedSizeGuard(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        switch (event->type()) {
            case QEvent::Show:
                // The native window exists now and is not mapped yet.
                AnnounceFixedSize(m_window);
                Watch();
                [[fallthrough]];
            case QEvent::Resize:
            case QEvent::UpdateRequest:
                // Showing the widget sets the native window's limits again
                // after the Show event; the first paint comes after that.
                LetTheCompositorSize();
                SendHints();
                break;
            case QEvent::Move:
                SendHints();
                break;
            default: break;
        }
        return false;
    }

private:
    void Watch() {
        QWindow* handle = m_window->windowHandle();
        if (!handle || handle == m_watched) return;
        m_watched = handle;
        connect(handle, &QWindow::windowStateChanged, this, &FixedSizeGuard::StateChanged);
    }

    // A Wayland compositor that maximises a window anyway (a key of its
    // own) requires the window to take the size it gives until the window
    // has asked to be itself again; Qt would hold a window of fixed size to
    // its size, and the compositor would end the connection. The native
    // window is left free; the hints sent below still tell the compositor
    // the one size, and the widget keeps it.
    void LetTheCompositorSize() {
        if (!m_watched || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
        const QSize free(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // the same limit for windows
        if (m_watched->maximumSize() == free && m_watched->minimumSize().isNull()) return;
        m_watched->setMinimumSize(QSize(0, 0));
        m_watched->setMaximumSize(free);
        m_sentSize = QSize();  // Qt has just sent its own hints
    }

    // Qt sends the compositor the size without the frame it draws itself;
    // the window's real geometry has it.
    void SendHints() {
        if (!m_window->isWindow() || !m_watched) return;
        // The fixed size, also while a compositor imposes another.
        const QSize size = m_window->minimumSize().grownBy(FrameMargins());
        if (size == m_sentSize) return;
        if (SetWaylandSizeHints(m_watched, size)) m_sentSize = size;
    }

    QMargins FrameMargins() const {
        const QRect frame = m_window->frameGeometry();
        const QRect inner = m_window->geometry();
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    }

    void StateChanged(Qt::WindowState state) {
        if (!(state & kRefused)) return;
        // Asked to maximise (by a title-bar button the desktop draws anyway,
        // or by the desktop itself): the window stays as it is, or returns
        // to it at once. On Wayland the request is taken back before the
        // compositor answers it where Qt made it.
        RefuseWaylandMaximise(m_watched, state);
        m_tries = 0;
        QTimer::singleShot(kRetryMs, this, &FixedSizeGuard::BackToNormal);
    }

    // Where the compositor imposed the state, the window keeps the size it
    // was given until it has shown it once, and then asks to be normal
    // again; where Qt asked and the request was taken back, Qt only still
    // holds the state it asked for.
    void BackToNormal() {
        if (!m_watched) return;
        if (m_watched->windowStates() & kRefused) m_watched->setWindowStates(m_watched->windowStates() & ~kRefused);
        const bool normal = !(m_watched->windowStates() & kRefused) && m_window->size() == m_window->minimumSize();
        if (!normal && ++m_tries < kTries) QTimer::singleShot(kRetryMs, this, &FixedSizeGuard::BackToNormal);
    }

    static constexpr int kRetryMs = 150;
    static constexpr int kTries = 6;
    int m_tries = 0;

    QWidget* m_window;
    QWindow* m_watched = nullptr;
    QSize m_sentSize;
};

}  // namespace

void KeepFixedSize(QWidget* window) { new FixedSizeGuard(window); }

}  // namespace qtfront
