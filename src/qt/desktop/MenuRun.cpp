#include "qt/desktop/MenuRun.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <optional>

namespace qtfront {

namespace {

// Notes the left press outside the menu that closes it.
class ClosingClick : public QObject {
public:
    std::optional<QPoint> at;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (menu && mouse->button() == Qt::LeftButton && !menu->rect().contains(mouse->position().toPoint()))
            at = mouse->globalPosition().toPoint();
        return false;
    }
};

}  // namespace

QAction* RunMenu(QMenu& menu, const QPoint& globalPos, QWidget* window) {
    ClosingClick click;
    menu.installEventFilter(&click);
    QAction* chosen = menu.exec(globalPos);
    menu.removeEventFilter(&click);
    if (chosen || !click.at || !window) return chosen;
    QPointer<QWidget> target = QApplication::widgetAt(*click.at);
    if (!target || target->window() != window) return nullptr;
    // Qt drops the release of the press that closed a menu, so both go
    // to the widget, through the window's own handling of a click.
    const QPointF local = target->mapFromGlobal(QPointF(*click.at));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, QPointF(*click.at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (!target) return nullptr;
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, QPointF(*click.at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return nullptr;
}

}  // namespace qtfront
