// What the person does to the program's windows while a window's handler
// waits for long work (a file digest): Escape cancels the work, closing the
// window cancels it (the window then closes once the handler has returned),
// and any other press is refused where it can be seen (the caller shows the
// progress window at once). Nothing the person does is lost on a window
// that cannot take it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace qtfront {

class WorkInput : public QObject {
public:
    // `owner`: the window whose handler waits (may be null); `cancel`: asks
    // the work to stop; `refused`: a press was refused.
    WorkInput(QWidget* owner, std::function<void()> cancel, std::function<void()> refused);
    ~WorkInput() override;

    // The progress window, once shown: what the person does there is its own.
    void SetProgressWindow(QWidget* progress) { m_progress = progress; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsProgressWindow(QObject* receiver) const;
    bool IsOwner(QObject* receiver) const;

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_progress;
    std::function<void()> m_cancel;
    std::function<void()> m_refused;
};

}  // namespace qtfront
