#include "platform/Desktop.h"

#include "platform/RecordingDesktop.h"

namespace platform {

namespace {
Desktop* g_desktop = nullptr;
}

Desktop& GetDesktop() {
    // Without a desktop of its own the program still runs, showing nothing.
    static RecordingDesktop fallback;
    return g_desktop ? *g_desktop : fallback;
}

void SetDesktop(Desktop* desktop) { g_desktop = desktop; }

}  // namespace platform
