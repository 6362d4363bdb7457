#include "qt/window/WaylandModalDialog.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef BITWRIGHT_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#endif

namespace qtfront {

#ifdef BITWRIGHT_WAYLAND

namespace {

// GNOME's gtk_shell1 protocol, version 1: only what this program sends, and
// every event it may receive, whose signatures the client library needs to
// read them.
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const wl_message kSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", kNoTypes},
    {"set_modal", "", kNoTypes},
    {"unset_modal", "", kNoTypes},
};
const wl_message kSurfaceEvents[] = {
    {"configure", "a", kNoTypes},
    {"configure_edges", "2a", kNoTypes},
};
const wl_interface kGtkSurface = {"gtk_surface1", 1, 3, kSurfaceRequests, 2, kSurfaceEvents};

const wl_interface* kGetSurfaceTypes[] = {&kGtkSurface, &wl_surface_interface};
const wl_interface* kBellTypes[] = {&kGtkSurface};
const wl_message kShellRequests[] = {
    {"get_gtk_surface", "no", kGetSurfaceTypes},
    {"set_startup_id", "?s", kNoTypes},
    {"system_bell", "?o", kBellTypes},
};
const wl_message kShellEvents[] = {{"capabilities", "u", kNoTypes}};
const wl_interface kGtkShell = {"gtk_shell1", 1, 3, kShellRequests, 1, kShellEvents};

enum : uint32_t { kGetGtkSurface = 0, kSetModal = 1 };

// The bound gtk_shell1 on a queue of this file's own, so that Qt's queue
// never sees its objects; null where the compositor has none.
struct GtkShell {
    wl_event_queue* queue = nullptr;
    wl_proxy* shell = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* found = static_cast<GtkShell*>(data);
    if (!found->shell && std::strcmp(interface, kGtkShell.name) == 0)
        found->shell = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kGtkShell, 1));
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {Global, GlobalRemoved};

GtkShell Bind(wl_display* display) {
    GtkShell found;
    found.queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), found.queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, &found);
    wl_display_roundtrip_queue(display, found.queue);
    wl_registry_destroy(registry);
    return found;
}

}  // namespace

bool TellWaylandModal(QWindow* window) {
    if (!window || !window->transientParent() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window->handle()) return false;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_proxy*>(native->nativeResourceForWindow("surface", window));
    if (!display || !surface) return false;
    // Looked for once: the globals a compositor offers do not change.
    static const GtkShell gtk = Bind(display);
    if (!gtk.shell) return false;
    // The compositor's configure events for these surfaces are of no use
    // here; they are let go of as they come.
    wl_display_dispatch_queue_pending(display, gtk.queue);
    wl_proxy* gtkSurface = wl_proxy_marshal_flags(gtk.shell, kGetGtkSurface, &kGtkSurface, 1, 0, nullptr, surface);
    if (!gtkSurface) return false;
    wl_proxy_marshal_flags(gtkSurface, kSetModal, nullptr, 1, 0);
    // Version 1 has no destructor: the object lives as long as the surface,
    // which the compositor ends with the window.
    return true;
}

#else

bool TellWaylandModal(QWindow*) { return false; }

#endif

}  // namespace qtfront
