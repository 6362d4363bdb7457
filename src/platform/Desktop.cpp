#include "platform/Desktop.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Desktop* g_desktop = nullptr;
}

Desktop& GetDesktop() {
    // A dialog that would show a message or balloon into the void is a
    // wiring fault of the program or a test: stop where it happens.
    if (!g_desktop) {
        std::fputs("bitwright: a dialog asked for the desktop before one was set\n", stderr);
        std::abort();
    }
    return *g_desktop;
}

void SetDesktop(Desktop* desktop) { g_desktop = desktop; }

}  // namespace platform
