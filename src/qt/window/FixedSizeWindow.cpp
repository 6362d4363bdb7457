#include "qt/window/FixedSizeWindow.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "qt/window/WaylandToplevel.h"
#include "qt/window/WindowHints.h"

namespace qtfront {

namespace {

constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

class FixedSizeGuard : public QObject {
public:
    explicit FixedSizeGuard(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    // The window's size from now on (Wayland only).
    void Hold(QSize size) {
        const QSize before = m_sentSize;
        m_held = size;
        const QSize after = WaylandGeometrySize(m_watched, size);
        // The minimum and maximum change with the surface's next commit,
        // which may still show the old geometry or already the new one:
        // limits around both first, so that no commit finds its geometry
        // outside them; the window's own size with the new geometry.
        m_holding = true;
        if (before.isValid() && after.isValid() && before != after)
            SetWaylandSizeHints(m_watched, before.boundedTo(after), before.expandedTo(after));
        m_window->resize(size);
        m_holding = false;
        SendHints();
        // Drawn and committed even where the widget had kept its size.
        m_window->update();
    }

    QSize Size() const {
        if (m_held.isValid()) return m_held;
        return m_window->minimumSize() == m_window->maximumSize() ? m_window->minimumSize() : QSize();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_watched && m_watched) {
            // Qt may draw, and commit, a size the compositor configured
            // before the widget hears of it: answered before each paint.
            if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) AnswerImposedSize();
            return false;
        }
        if (watched != m_window) return false;
        switch (event->type()) {
            case QEvent::Show:
                // The native window exists now and is not mapped yet.
                AnnounceFixedSize(m_window);
                Watch();
                m_sentSize = QSize();  // a new toplevel each time it is shown
                [[fallthrough]];
            case QEvent::Resize:
            case QEvent::UpdateRequest:
                // Showing the widget sets the native window's limits again
                // after the Show event; the first paint comes after that.
                LetTheCompositorSize();
                if (event->type() != QEvent::Show) AnswerImposedSize();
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
        handle->installEventFilter(this);
        connect(handle, &QWindow::windowStateChanged, this, &FixedSizeGuard::StateChanged);
    }

    // A Wayland compositor that maximises a window anyway (a key of its
    // own) requires the window to take the size it gives until the window
    // has asked to be itself again; Qt would hold a window of fixed size to
    // its size, and the compositor would end the connection. The native
    // window is left free; the hints sent below still tell the compositor
    // the one size, and the widget keeps it.
    void LetTheCompositorSize() {
        if (!m_watched || !OnWayland()) return;
        const QSize free(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // the same limit for windows
        if (m_watched->maximumSize() == free && m_watched->minimumSize().isNull()) return;
        m_watched->setMinimumSize(QSize(0, 0));
        m_watched->setMaximumSize(free);
        m_sentSize = QSize();  // Qt has just sent its own hints
    }

    // Minimum and maximum both the window's geometry, in the compositor's
    // units: Qt's logical pixels scaled as the surface is, frame included.
    void SendHints() {
        if (m_holding || !m_window->isWindow() || !m_watched) return;
        // The fixed size, also while a compositor imposes another.
        const QSize size = WaylandGeometrySize(m_watched, Size());
        if (!size.isValid() || size == m_sentSize) return;
        if (SetWaylandSizeHints(m_watched, size, size)) m_sentSize = size;
    }

    // A compositor that configures the window to another size while it is
    // not maximised or full screen (a resize command, a tiling layout, a
    // size it remembered) is asked for the window's own size again, hints
    // and geometry, before the other size is ever drawn: the window shows
    // what the dialog holds, never a part of it. A compositor that insists
    // at once, again and again, is answered a few times only.
    void AnswerImposedSize() {
        if (m_holding || !m_watched || !OnWayland() || !m_window->isVisible()) return;
        const QSize own = Size();
        if (!own.isValid()) return;
        const QSize ownGeometry = WaylandGeometrySize(m_watched, own);
        const bool widgetKept = m_window->size() == own;
        if (widgetKept && ownGeometry == WaylandGeometryNow(m_watched)) return;
        if (m_watched->windowStates() & (kRefused | Qt::WindowMinimized)) return;
        if (!m_answerClock.isValid() || m_answerClock.elapsed() > kAnswerSpanMs) {
            m_answerClock.start();
            m_answers = 0;
        }
        if (++m_answers > kAnswersInSpan) return;
        m_sentSize = QSize();
        m_holding = true;
        // The widget may not know of the other size yet.
        if (widgetKept) m_watched->resize(own);
        else m_window->resize(own);
        m_holding = false;
        SendHints();
        // Drawn and committed even where the widget had kept its size.
        m_window->update();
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
        const bool normal = !(m_watched->windowStates() & kRefused) && m_window->size() == Size();
        if (!normal && ++m_tries < kTries) QTimer::singleShot(kRetryMs, this, &FixedSizeGuard::BackToNormal);
    }

    static constexpr int kRetryMs = 150;
    static constexpr int kTries = 6;
    static constexpr int kAnswerSpanMs = 1000;
    static constexpr int kAnswersInSpan = 20;
    int m_tries = 0;
    int m_answers = 0;
    QElapsedTimer m_answerClock;

    QWidget* m_window;
    QWindow* m_watched = nullptr;
    QSize m_held;      // the size the guard holds, invalid where the widget is of fixed size itself
    QSize m_sentSize;  // the hints last sent, in the compositor's units
    bool m_holding = false;
};

FixedSizeGuard* GuardOf(const QWidget* window) {
    for (QObject* child : window->children())
        if (auto* guard = dynamic_cast<FixedSizeGuard*>(child)) return guard;
    return nullptr;
}

}  // namespace

void KeepFixedSize(QWidget* window) { new FixedSizeGuard(window); }

void SetFixedWindowSize(QWidget* window, QSize size) {
    FixedSizeGuard* guard = GuardOf(window);
    if (guard && OnWayland()) guard->Hold(size);
    else window->setFixedSize(size);
}

QSize FixedWindowSize(const QWidget* window) {
    if (const FixedSizeGuard* guard = GuardOf(window)) return guard->Size();
    return window->minimumSize() == window->maximumSize() ? window->minimumSize() : QSize();
}

}  // namespace qtfront
