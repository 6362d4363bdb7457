// The window shown while long work runs: what is worked on, how much
// of it is done, how fast, and a button that cancels it. It closes itself
// when the work has ended.
#pragma once

#include <QDialog>
#include <chrono>
#include <functional>

#include "platform/ProgressWork.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qtfront {

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    // `ended` tells whether the work has ended; `started` is when it began.
    ProgressWindow(const platform::ProgressWork& work, std::function<bool()> ended,
                   std::chrono::steady_clock::time_point started, QWidget* owner);

    QPushButton* CancelButton() const { return m_cancel; }
    QString SubjectText() const;
    QString BytesText() const;
    QString SpeedText() const;

    // "1.5 GiB" and the like.
    static QString SizeText(double bytes);

public slots:
    // Closing the window or pressing Escape cancels the work; the window
    // stays until the work has stopped.
    void reject() override;

private:
    void Refresh();
    void Cancel();

    const platform::ProgressWork& m_work;
    std::function<bool()> m_ended;
    std::chrono::steady_clock::time_point m_started;
    QLabel* m_subject;
    QLabel* m_bytes;
    QLabel* m_speed;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

}  // namespace qtfront
