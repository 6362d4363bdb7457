// A clipboard manager for the tests, doing what the desktops' managers do
// for a program that ends: it owns the CLIPBOARD_MANAGER selection, and when
// the owner of the clipboard asks it to SAVE_TARGETS before it exits, it
// copies the clipboard's text and from then on owns the clipboard itself and
// hands the text to whoever asks. Prints "ready" once it is in place; runs
// until it is stopped.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

namespace {

// The one connection every helper uses; main opens it before anything else runs.
xcb_connection_t* g_x;
// A 1x1 input-only window that is never mapped; it only has to exist, as the owner of both
// selections and as the place where the fetched text arrives as a property.
xcb_window_t g_window;
// The bytes last saved from the clipboard's owner, kept as received and handed out unchanged for
// UTF8_STRING requests.
std::string g_text;
// True only from a successful save until the next SelectionClear for CLIPBOARD; while false, every
// clipboard request is refused.
bool g_owning = false;

// Interns the name, creating the atom if the server lacks it (only_if_exists is 0); a failed reply
// gives XCB_ATOM_NONE. xcb allocates the reply with malloc, hence std::free, which also accepts
// nullptr.
xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(g_x, xcb_intern_atom(g_x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Echoes the request's time, selection and target so the requestor can match the answer; property
// NONE means the conversion was refused. The flush matters because the main loop goes straight
// back to blocking in xcb_wait_for_event.
void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(g_x, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(g_x);
}

// Asks the clipboard's owner for its text and waits for the answer.
bool FetchClipboardText(xcb_atom_t clipboard, xcb_atom_t utf8, xcb_atom_t into) {
    xcb_convert_selection(g_x, g_window, clipboard, utf8, into, XCB_CURRENT_TIME);
    xcb_flush(g_x);
    while (xcb_generic_event_t* event = xcb_wait_for_event(g_x)) {
        // Masking the high bit, which marks events sent by another client, lets such a
        // SelectionNotify count as the answer too; any other event that arrives meanwhile is freed
        // and dropped.
        const bool answer = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
        const xcb_atom_t property = answer ? reinterpret_cast<xcb_selection_notify_event_t*>(event)->property : 0;
        std::free(event);
        if (!answer) continue;
        if (property == XCB_ATOM_NONE) return false;
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(g_x, xcb_get_property(g_x, 1, g_window, into, XCB_ATOM_ANY, 0, 1 << 20), nullptr);
        if (!reply) return false;
        g_text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                      static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return true;
    }
    return false;
}

}  // namespace

int main() {
    g_x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(g_x)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(g_x)).data;
    g_window = xcb_generate_id(g_x);
    // Class input-only with no attributes: nothing is drawn and no events are selected, which
    // selection events do not need.
    xcb_create_window(g_x, XCB_COPY_FROM_PARENT, g_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t manager = Atom("CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = Atom("SAVE_TARGETS");
    const xcb_atom_t clipboard = Atom("CLIPBOARD");
    const xcb_atom_t targets = Atom("TARGETS");
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    const xcb_atom_t kept = Atom("KEEPER_TEXT");
    // Owning CLIPBOARD_MANAGER is what a program looks for when it wants its clipboard saved
    // before it exits.
    xcb_set_selection_owner(g_x, g_window, manager, XCB_CURRENT_TIME);
    xcb_flush(g_x);
    // Printed only after the flush, so a parent waiting for "ready" starts once the ownership has
    // reached the server.
    std::puts("ready");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(g_x)) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_CLEAR) {
            if (reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection == clipboard) g_owning = false;
        } else if (type == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.selection == manager && request.target == saveTargets) {
                const bool saved = FetchClipboardText(clipboard, utf8, kept);
                if (saved) {
                    // The clipboard is taken only after the fetch, since the program that is
                    // ending must still own it to answer that fetch.
                    xcb_set_selection_owner(g_x, g_window, clipboard, XCB_CURRENT_TIME);
                    g_owning = true;
                }
                // Answering with the requestor's own property on success tells it the save is
                // done; NONE tells it nothing was kept.
                Notify(request, saved ? request.property : xcb_atom_t(XCB_ATOM_NONE));
            } else if (request.selection == clipboard && g_owning && request.target == targets) {
                // TARGETS is a list of format-32 atoms; the count 2 matches this array.
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(g_x, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM,
                                    32, 2, offered);
                Notify(request, request.property);
            } else if (request.selection == clipboard && g_owning && request.target == utf8) {
                // Format 8, so the length is the text's byte count.
                xcb_change_property(g_x, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8, 8,
                                    static_cast<uint32_t>(g_text.size()), g_text.data());
                Notify(request, request.property);
            } else {
                Notify(request, XCB_ATOM_NONE);
            }
        }
        std::free(event);
    }
    return 0;
}
