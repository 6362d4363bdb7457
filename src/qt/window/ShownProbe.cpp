#include "qt/window/ShownProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace qtfront {

ShownProbe::ShownProbe(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool ShownProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose || !watched->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(watched);
    if (!window->isExposed()) return false;
    // The window paints while it handles its expose event: let it, so that
    // the time includes the first frame.
    watched->event(event);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("shown %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace qtfront
