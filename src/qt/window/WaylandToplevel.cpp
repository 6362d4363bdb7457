/*
 * Sends xdg_toplevel requests straight to the native toplevel proxy that Qt's Wayland plugin
 * exposes, to set size hints and to undo a maximise or full-screen state. Each public function
 * first looks up the proxy through Toplevel, which yields null off Wayland or before the native
 * window exists, and in that case does nothing. Sizes are turned into the compositor's geometry
 * units by scaling them to native pixels and adding the frame margins Qt draws. Without the
 * Wayland build flag, all four functions are stubs that return an empty size or false.
 */
#include "qt/window/WaylandToplevel.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef BITWRIGHT_WAYLAND
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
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
    // No new object is created, hence the null interface; the version passed is the proxy's own.
    wl_proxy_marshal_flags(toplevel, request, nullptr, wl_proxy_get_version(toplevel), 0);
}

void Send(wl_proxy* toplevel, uint32_t request, int32_t width, int32_t height) {
    wl_proxy_marshal_flags(toplevel, request, nullptr, wl_proxy_get_version(toplevel), 0, width, height);
}

}  // namespace

QSize WaylandGeometrySize(QWindow* window, QSize size) {
    // At a scale factor of 2 with frame margins of 5 on every side, 300×200 becomes 600×400 and
    // then 610×410.
    if (!Toplevel(window) || size.isEmpty()) return {};
    // Qt scales the logical size the way it scales the surface it sizes;
    // the frame it draws is in the surface's units already.
    return QHighDpi::toNativePixels(size, window).grownBy(window->handle()->frameMargins());
}

QSize WaylandGeometryNow(QWindow* window) {
    if (!Toplevel(window)) return {};
    const QPlatformWindow* native = window->handle();
    return native->geometry().size().grownBy(native->frameMargins());
}

bool SetWaylandSizeHints(QWindow* window, QSize minimum, QSize maximum) {
    wl_proxy* toplevel = Toplevel(window);
    // Neither hint is sent when either size is empty, so a half-set pair never reaches the
    // compositor.
    if (!toplevel || minimum.isEmpty() || maximum.isEmpty()) return false;
    Send(toplevel, kSetMinSize, minimum.width(), minimum.height());
    Send(toplevel, kSetMaxSize, maximum.width(), maximum.height());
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

QSize WaylandGeometrySize(QWindow*, QSize) { return {}; }
QSize WaylandGeometryNow(QWindow*) { return {}; }
bool SetWaylandSizeHints(QWindow*, QSize, QSize) { return false; }
bool RefuseWaylandMaximise(QWindow*, Qt::WindowState) { return false; }

#endif

}  // namespace qtfront
