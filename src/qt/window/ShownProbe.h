// Start-up measurement: when the first window has been exposed and painted,
// prints "shown N" on standard output (N: the steady clock in nanoseconds,
// which every process on the machine shares) and ends the process at once.
// A benchmark starts the program with it and takes its own clock before.
#pragma once

#include <QObject>

namespace qtfront {

class ShownProbe : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit ShownProbe(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qtfront
