/*
 * Decides, before any application object exists, whether Qt could open windows here, so the caller
 * can answer on the terminal instead.
 */
#include "qt/DisplayCheck.h"

#include <QtGlobal>
#include <cstring>

namespace qtfront {

bool DisplayAvailable(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Either variable is enough; a set but empty one counts as unset.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace qtfront
