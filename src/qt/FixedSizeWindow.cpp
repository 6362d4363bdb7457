#include "qt/FixedSizeWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "qt/WaylandToplevel.h"
#include "qt/WindowHints.h"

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
                SendHints();
                break;
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::UpdateRequest:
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

    // Qt sends the compositor the size without the frame it draws itself;
    // the window's real geometry has it.
    void SendHints() {
        if (!m_window->isWindow() || !m_watched) return;
        const QSize size = m_window->frameGeometry().size();
        if (size == m_sentSize && m_window->size() == m_contentSize) return;
        if (SetWaylandSizeHints(m_watched, size)) {
            m_sentSize = size;
            m_contentSize = m_window->size();
        }
    }

    void StateChanged(Qt::WindowState state) {
        if (!(state & kRefused)) return;
        // Asked to maximise (by a title-bar button the desktop draws anyway,
        // or by the desktop itself): the window stays as it is. On Wayland
        // the request is taken back before the compositor answers it; Qt
        // then still holds the state it asked for.
        const bool takenBack = RefuseWaylandMaximise(m_watched, state);
        QPointer<QWidget> window(m_window);
        QPointer<QWindow> handle(m_watched);
        QTimer::singleShot(0, this, [window, handle, takenBack] {
            if (!window || !handle) return;
            if (takenBack) handle->setWindowStates(handle->windowStates() & ~kRefused);
            else window->setWindowState(window->windowState() & ~kRefused);
        });
    }

    QWidget* m_window;
    QWindow* m_watched = nullptr;
    QSize m_sentSize;
    QSize m_contentSize;
};

}  // namespace

void KeepFixedSize(QWidget* window) { new FixedSizeGuard(window); }

}  // namespace qtfront
