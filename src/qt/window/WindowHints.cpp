/*
 * Writes the _MOTIF_WM_HINTS property on an X11 window. The window manager is then offered moving
 * and closing, plus minimising only when the widget has the minimise-button flag, along with
 * border, title and menu decorations but no resize or maximise. The code exists only when the
 * build enables X11 and Qt has xcb. Elsewhere, when the application is not on X11, or when the
 * widget has no native window, the call does nothing.
 */
#include "qt/window/WindowHints.h"

#include <QWidget>
#include <QtGui/qtguiglobal.h>

#if defined(BITWRIGHT_X11) && QT_CONFIG(xcb)
#define BITWRIGHT_MOTIF_HINTS
#endif

#ifdef BITWRIGHT_MOTIF_HINTS
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace qtfront {

#ifdef BITWRIGHT_MOTIF_HINTS

namespace {

// The Motif window manager hints, which the desktops' window managers read.
enum : uint32_t {
    kHintsFunctions = 1u << 0,
    kHintsDecorations = 1u << 1,
    kFuncMove = 1u << 2,
    kFuncMinimize = 1u << 3,
    kFuncClose = 1u << 5,
    kDecorBorder = 1u << 1,
    kDecorTitle = 1u << 3,
    kDecorMenu = 1u << 4,
    kDecorMinimize = 1u << 5,
};

}  // namespace

void AnnounceFixedSize(QWidget* window) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window->windowHandle()) return;
    xcb_connection_t* connection = x11->connection();
    const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom) return;
    const bool minimise = window->windowFlags() & Qt::WindowMinimizeButtonHint;
    // The five 32-bit words are flags, functions, decorations, input mode and status; the first
    // word marks only functions and decorations as given.
    const uint32_t hints[5] = {
        kHintsFunctions | kHintsDecorations,
        kFuncMove | kFuncClose | (minimise ? kFuncMinimize : 0u),
        kDecorBorder | kDecorTitle | kDecorMenu | (minimise ? kDecorMinimize : 0u),
        0,
        0,
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom->atom,
                        atom->atom, 32, 5, hints);
    xcb_flush(connection);
    // xcb replies are allocated with malloc, so the atom reply is released with free once the
    // property is written.
    std::free(atom);
}

#else

void AnnounceFixedSize(QWidget*) {}

#endif

}  // namespace qtfront
