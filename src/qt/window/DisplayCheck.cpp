#include "qt/window/DisplayCheck.h"

#include <QStringList>
#include <QtGlobal>
#include <cstring>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <dlfcn.h>
#define BITWRIGHT_PROBE_DISPLAY 1
#endif

namespace qtfront {

namespace {

#if defined(BITWRIGHT_PROBE_DISPLAY)

// The client libraries are loaded only to try the connection, as Qt's own
// platform plugins would; without them those plugins cannot work either.
class Library {
public:
    explicit Library(const char* name) : m_handle(::dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (m_handle) ::dlclose(m_handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    template <class F>
    F* Find(const char* name) const {
        return m_handle ? reinterpret_cast<F*>(::dlsym(m_handle, name)) : nullptr;
    }

private:
    void* m_handle;
};

// The X server that DISPLAY names accepts a connection.
bool CanOpenX11() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    const Library xcb("libxcb.so.1");
    auto* connect = xcb.Find<void*(const char*, int*)>("xcb_connect");
    auto* hasError = xcb.Find<int(void*)>("xcb_connection_has_error");
    auto* disconnect = xcb.Find<void(void*)>("xcb_disconnect");
    if (!connect || !hasError || !disconnect) return false;
    void* connection = connect(nullptr, nullptr);
    const bool open = connection && hasError(connection) == 0;
    // A failed connection is an object too, and is freed the same way.
    if (connection) disconnect(connection);
    return open;
}

// The Wayland compositor that WAYLAND_DISPLAY names (wayland-0 when unset,
// as for every Wayland client) accepts a connection.
bool CanOpenWayland() {
    const Library wayland("libwayland-client.so.0");
    auto* connect = wayland.Find<void*(const char*)>("wl_display_connect");
    auto* disconnect = wayland.Find<void(void*)>("wl_display_disconnect");
    if (!connect || !disconnect) return false;
    void* display = connect(nullptr);
    if (display) disconnect(display);
    return display != nullptr;
}

QString Named(const char* variable, const char* otherwise) {
    const QString value = qEnvironmentVariable(variable);
    return QStringLiteral("%1=%2").arg(QLatin1String(variable), value.isEmpty() ? QLatin1String(otherwise) : value);
}

#endif

// The platforms asked for: -platform on the command line, else
// QT_QPA_PLATFORM; empty when neither names one.
QString ChosenPlatforms(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") != 0 && std::strcmp(argv[i], "--platform") != 0) continue;
        // Qt itself fails on a -platform without its name; let it say so.
        return i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QStringLiteral("?");
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

}  // namespace

bool DisplayAvailable(int argc, char** argv, QString* unreachable) {
    const QString chosen = ChosenPlatforms(argc, argv);
#if defined(BITWRIGHT_PROBE_DISPLAY)
    QStringList failed;
    if (!chosen.isEmpty()) {
        // Qt tries each in turn ("wayland;xcb"); options follow a colon.
        for (const QString& entry : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
            if (name == QLatin1String("xcb")) {
                if (CanOpenX11()) return true;
                failed << Named("DISPLAY", "");
            } else if (name.startsWith(QLatin1String("wayland"))) {
                if (CanOpenWayland()) return true;
                failed << Named("WAYLAND_DISPLAY", "wayland-0");
            } else {
                return true;
            }
        }
        if (failed.isEmpty()) return true;
    } else {
        const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
        const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        if (x11) {
            if (CanOpenX11()) return true;
            failed << Named("DISPLAY", "");
        }
        if (wayland) {
            if (CanOpenWayland()) return true;
            failed << Named("WAYLAND_DISPLAY", "");
        }
    }
    if (unreachable) *unreachable = failed.join(QStringLiteral(", "));
    return false;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    Q_UNUSED(chosen);
    Q_UNUSED(unreachable);
    return true;
#endif
}

}  // namespace qtfront
