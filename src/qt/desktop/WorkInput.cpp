/*
 * Filters every event of the application while long work runs. The filter is installed on the
 * application object when it is built and removed when it is destroyed, so its lifetime is exactly
 * the time input is held back. Presses, drags and closes are sorted in two steps. Anything aimed
 * at the progress window passes untouched. Escape calls the cancel callback, other presses call
 * the refused callback and are swallowed, and a close of the owner cancels the work but still goes
 * through.
 */
#include "qt/desktop/WorkInput.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace qtfront {

WorkInput::WorkInput(QWidget* owner, std::function<void()> cancel, std::function<void()> refused)
    : m_owner(owner), m_cancel(std::move(cancel)), m_refused(std::move(refused)) {
    QCoreApplication::instance()->installEventFilter(this);
}

WorkInput::~WorkInput() { QCoreApplication::instance()->removeEventFilter(this); }

bool WorkInput::IsProgressWindow(QObject* receiver) const {
    if (!m_progress) return false;
    // A widget counts when its top-level window is the progress window, so every child of it
    // passes too; a QWindow counts only when it is that widget's own native window.
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window() == m_progress;
    return receiver->isWindowType() && receiver == m_progress->windowHandle();
}

bool WorkInput::IsOwner(QObject* receiver) const {
    return m_owner && (receiver == m_owner || (receiver->isWindowType() && receiver == m_owner->windowHandle()));
}

bool WorkInput::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close: break;
        default: return false;
    }
    if (IsProgressWindow(receiver)) return false;
    // The events reach a window first and then its widgets: each is acted
    // on where it is first seen.
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) m_cancel();
            else if (!key->isAutoRepeat()) m_refused();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: m_refused(); return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        // Ignoring the event tells the drag source that nothing is accepted, and returning true
        // keeps the widget from accepting it on its own.
        case QEvent::Drop: event->ignore(); return true;
        case QEvent::Close:
            // The owner's window takes note and closes once its handler has
            // returned; the work stops first.
            if (IsOwner(receiver)) m_cancel();
            return false;
        // Key releases, wheel turns, context menus and mouse releases are swallowed without a
        // callback.
        default: return true;
    }
}

}  // namespace qtfront
