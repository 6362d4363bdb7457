#include "qt/window/WaylandToplevel.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef BITWRIGHT_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>
#endif

namespace qtfront {

#ifdef BITWRIGHT_WAYLAND

namespace {

// Requests of xdg_toplevel (xdg-shell), by their number in the protocol.
enum : uint32_t {
    kSetMaxSize = 7,
    kSetMinSize = 8,
    kUnsetMaximized = 10,
    kUnsetFullscreen = 12,
};

wl_proxy* Toplevel(QWindow* window) {
    if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window->handle()) return nullptr;
    return static_cast<wl_proxy*>(native->nativeResourceForWindow("xdg_toplevel", window));
}

void Send(wl_proxy* toplevel, uint32_t request) {
    wl_proxy_marshal_flags(toplevel, request, nullptr, wl_proxy_get_version(toplevel), 0);
}

void Send(wl_proxy* toplevel, uint32_t request, int32_t width, int32_t height) {
    wl_proxy_marshal_flags(toplevel, request, nullptr, wl_proxy_get_version(toplevel), 0, width, height);
}

}  // namespace

bool SetWaylandSizeHints(QWindow* window, QSize frameSize) {
    wl_proxy* toplevel = Toplevel(window);
    if (!toplevel || frameSize.isEmpty()) return false;
    Send(toplevel, kSetMinSize, frameSize.width(), frameSize.height());
    Send(toplevel, kSetMaxSize, frameSize.width(), frameSize.height());
    return true;
}

bool RefuseWaylandMaximise(QWindow* window, Qt::WindowState state) {
    wl_proxy* toplevel = Toplevel(window);
    if (!toplevel) return false;
    Send(toplevel, state == Qt::WindowFullScreen ? kUnsetFullscreen : kUnsetMaximized);
    // Qt takes the state back when the compositor's answer comes.
    return true;
}

#else

bool SetWaylandSizeHints(QWindow*, QSize) { return false; }
bool RefuseWaylandMaximise(QWindow*, Qt::WindowState) { return false; }

#endif

}  // namespace qtfront
