// The ANSI code page chosen in the main window: a submenu of the context
// menus opened on the ANSI group, and the code page in use as the group's
// tooltip and, for assistive technologies, its description. A choice takes effect at once (the text is converted again, as
// typing in the text box does) and is kept for the next runs.
#pragma once

#include <QObject>
#include <QPointer>

class QMenu;

namespace qtfront {
class DialogWindow;
}

class AnsiCodePageMenu : public QObject {
    Q_OBJECT
public:
    // Attaches to the main window; ends with it.
    explicit AnsiCodePageMenu(qtfront::DialogWindow& window);

    // What the tooltip says: "ANSI 代码页：936 简体中文 (GBK)" in the
    // window's language.
    static QString InUseText();
    // Makes the code page the ANSI one, keeps it, and converts the text
    // again.
    void Choose(unsigned codePage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OverAnsiGroup(const QPoint& globalPos) const;
    void AddTo(QMenu& menu, const QPoint& globalPos);
    void Describe();

    QPointer<qtfront::DialogWindow> m_window;
};
