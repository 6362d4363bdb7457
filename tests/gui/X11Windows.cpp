/*
 * Finds a mapped X window by its UTF-8 title and owning process id, and asks a window to close,
 * each call over its own short-lived XCB connection. FindWindow interns the three atoms once, then
 * Search walks down from the first screen's root, comparing every child's _NET_WM_NAME and
 * _NET_WM_PID and descending into window-manager frames. RequestClose sends WM_DELETE_WINDOW in a
 * WM_PROTOCOLS client message. Replies are freed with std::free through Owned.
 */
#include "X11Windows.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace x11 {

namespace {

// Ok is false when the display could not be reached or the connection broke; both callers check it
// before any request.
struct Connection {
    Connection() : c(xcb_connect(nullptr, nullptr)) {}
    ~Connection() { xcb_disconnect(c); }
    bool Ok() const { return c && !xcb_connection_has_error(c); }
    xcb_connection_t* c;
};

template <class T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
    return {reply, &std::free};
}

// With only_if_exists at 0 the server creates the atom if it has none; a failed reply gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto reply = Owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads at most 1024 32-bit units; a missing reply gives an empty array, which never equals a
// non-empty title.
QByteArray Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    auto reply = Owned(xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr));
    if (!reply) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

}  // namespace

namespace {

struct Wanted {
    QByteArray title;
    qint64 pid;
    xcb_atom_t name, utf8, pidAtom;
};

// Searches the children of `parent`, and theirs under a window manager's
// frames, down to `depth` levels.
xcb_window_t Search(xcb_connection_t* c, xcb_window_t parent, const Wanted& wanted, int depth) {
    auto tree = Owned(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree) return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t w = children[i];
        const QByteArray owner = Property(c, w, wanted.pidAtom, XCB_ATOM_CARDINAL);
        // The pid must be exactly one 32-bit CARDINAL, four bytes, read in the host's byte order.
        const bool match = Property(c, w, wanted.name, wanted.utf8) == wanted.title && owner.size() == 4 &&
                           *reinterpret_cast<const uint32_t*>(owner.constData()) == wanted.pid;
        if (match) {
            auto attributes = Owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
            // A match that is not viewable is passed over, but its children are still searched.
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) return w;
        }
        // With depth 3, a client window two levels below a frame under the root is still reached.
        if (depth > 1)
            if (const xcb_window_t found = Search(c, w, wanted, depth - 1)) return found;
    }
    return 0;
}

}  // namespace

uint32_t FindWindow(const QString& title, qint64 pid) {
    Connection x;
    if (!x.Ok()) return 0;
    const Wanted wanted{title.toUtf8(), pid, Atom(x.c, "_NET_WM_NAME"), Atom(x.c, "UTF8_STRING"),
                        Atom(x.c, "_NET_WM_PID")};
    return Search(x.c, xcb_setup_roots_iterator(xcb_get_setup(x.c)).data->root, wanted, 3);
}

bool RequestClose(uint32_t window) {
    Connection x;
    if (!x.Ok()) return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(x.c, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(x.c, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(x.c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // Waits until the display has handled it.
    xcb_generic_error_t* error = xcb_request_check(x.c, sent);
    std::free(error);
    return !error;
}

}  // namespace x11
