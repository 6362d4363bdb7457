// The compositor with-compositor.sh started, as a test drives it from
// outside the toolkit, in the compositor's own terms: sway through its IPC
// (swaymsg), KWin through its scripting over the session bus, mutter
// through its keys on the virtual X server it is nested in.
#pragma once

#include <QRect>
#include <QString>
#include <optional>

class NestedCompositor {
public:
    enum Kind { Mutter, KWin, Sway, Unknown };

    // The one named by BW_COMPOSITOR.
    NestedCompositor();
    Kind Which() const { return m_kind; }
    QString Name() const { return m_name; }

    // A window of this process's as the compositor holds it: the area it
    // shows the window in (sway: its border left out), the size of the
    // window's surface where it tells (KWin), and whether it floats; nothing
    // where it cannot tell (mutter) or the window is not there.
    struct Held {
        QSize area;
        std::optional<QSize> surface;
        bool floating = false;
    };
    std::optional<Held> Holding(const QString& title) const;

    // Imposes a size on this process's window with that title, as a person
    // would with the compositor's own means; false where it has none
    // (mutter) or the request failed.
    bool ImposeSize(const QString& title, QSize size) const;
    // Tiles the window (sway only).
    bool Tile(const QString& title) const;
    // Closes the window as the compositor's own close does.
    bool Close(const QString& title) const;

private:
    bool Swaymsg(const QString& command) const;
    bool KWinScript(const QString& title, const QString& action) const;
    std::optional<Held> KWinHolding(const QString& title) const;

    Kind m_kind = Unknown;
    QString m_name;
};
