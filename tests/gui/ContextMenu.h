// Drives a widget's context menu in the real window: asks for the menu as a
// right click does, lets the test act on it once it is open, and returns
// whether it opened.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>

// `act` gets the open menu; the menu is closed afterwards unless `act`
// closed it or chose an item.
inline bool WithContextMenu(QWidget* target, const std::function<void(QMenu*)>& act) {
    bool opened = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        driver.stop();
        opened = true;
        act(menu);
        if (QApplication::activePopupWidget() == menu) menu->close();
    });
    driver.start();
    const QPoint at(target->width() / 2, target->height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &request);
    return opened;
}

// Chooses the enabled item with this text from the open menu, as the
// keyboard does; false when there is none.
inline bool ChooseItem(QMenu* menu, const QString& item) {
    for (QAction* action : menu->actions()) {
        if (action->text() != item || !action->isEnabled()) continue;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return true;
    }
    return false;
}
