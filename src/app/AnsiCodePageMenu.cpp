/*
 * Hooks the main window in two ways. A menu addition appends a submenu of exclusive, checkable
 * code pages when a context menu opens over the visible ANSI group. An application-wide event
 * filter answers tooltip events over that group with the code page in use. Choosing a page always
 * saves it; only a different page switches the converter, refreshes the group's description and
 * re-sends the text box's change notification on the model.
 */
#include "app/AnsiCodePageMenu.h"

#include <QActionGroup>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

#include "dialog/Resource.h"
#include "platform/CDialogEx.h"
#include "platform/CodePage.h"
#include "platform/WinTypes.h"
#include "qt/desktop/CodePageChoice.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/Translation.h"

using qtfront::UiText;

AnsiCodePageMenu::AnsiCodePageMenu(qtfront::DialogWindow& window) : QObject(&window), m_window(&window) {
    // The addition is offered every context menu the window opens; AddTo decides whether it
    // applies.
    window.SetMenuAddition([this](QMenu& menu, const QPoint& at) { AddTo(menu, at); });
    // The group frame lets the mouse through, so its tooltip is looked for
    // on whatever lies under the pointer.
    qApp->installEventFilter(this);
    Describe();
}

void AnsiCodePageMenu::Describe() {
    // What the tooltip shows, for those who hear the window: the group's
    // description, told again when it changes.
    if (QWidget* group = m_window ? m_window->ControlWidget(IDC_ANSI_GROUP) : nullptr)
        group->setAccessibleDescription(InUseText());
}

QString AnsiCodePageMenu::InUseText() {
    return UiText(QStringLiteral("ANSI 代码页：%1")).arg(qtfront::CodePageTitle(platform::GetACP()));
}

bool AnsiCodePageMenu::OverAnsiGroup(const QPoint& globalPos) const {
    const QWidget* group = m_window ? m_window->ControlWidget(IDC_ANSI_GROUP) : nullptr;
    // Hit-tests in the group's own coordinates, so a hidden group or a point outside its rectangle
    // gives false.
    return group && group->isVisible() && group->rect().contains(group->mapFromGlobal(globalPos));
}

void AnsiCodePageMenu::AddTo(QMenu& menu, const QPoint& globalPos) {
    if (!OverAnsiGroup(globalPos)) return;
    menu.addSeparator();
    QMenu* pages = menu.addMenu(UiText(QStringLiteral("ANSI 代码页(&N)")));
    // Parented to the submenu, the group makes the checks exclusive and is freed with the menu.
    auto* group = new QActionGroup(pages);
    for (const qtfront::AnsiCodePage& page : qtfront::AnsiCodePages()) {
        QAction* action = pages->addAction(qtfront::CodePageTitle(page.number));
        action->setCheckable(true);
        action->setChecked(page.number == platform::GetACP());
        group->addAction(action);
        // Copied into the lambda so that each action chooses its own page.
        const unsigned number = page.number;
        connect(action, &QAction::triggered, this, [this, number] { Choose(number); });
    }
}

void AnsiCodePageMenu::Choose(unsigned codePage) {
    qtfront::SaveAnsiCodePage(codePage);
    // The choice is saved even when it is already in use; without a window nothing further
    // happens.
    if (codePage == platform::GetACP() || !m_window) return;
    platform::SetAnsiCodePage(codePage);
    Describe();
    platform::CDialogEx& dialog = m_window->Dialog();
    // Sent through RunOnModel, so the dialog reconverts the text with the new page.
    m_window->RunOnModel([&dialog] { dialog.Notify(IDC_TEXT, platform::EN_CHANGE); });
}

bool AnsiCodePageMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType() || !m_window) return false;
    // The filter sees events of every widget in the application, so only this window's are
    // answered.
    if (static_cast<QWidget*>(watched)->window() != m_window) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    if (!OverAnsiGroup(help->globalPos())) return false;
    QToolTip::showText(help->globalPos(), InUseText(), static_cast<QWidget*>(watched));
    // True consumes the event, so the widget shows no tooltip of its own.
    return true;
}
