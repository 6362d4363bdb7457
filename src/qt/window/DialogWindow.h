// A window that shows any dialog of the platform layer: one view per control
// at its template position, the dialog's background picture, and everything
// the model holds mirrored into the views after each input. The window routes
// what the person does with keyboard and mouse to the model, never straight
// into a widget's own text.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/CDialogEx.h"
#include "platform/WinTypes.h"
#include "qt/views/EditMapping.h"

class QMenu;

namespace platform {
class CDialogEx;
class CWnd;
}  // namespace platform

namespace qtfront {

class Balloon;
class CompactStyle;
class ControlView;

class DialogWindow : public QWidget {
    Q_OBJECT
public:
    // Lays the dialog out in its font, creates it (its initialisation runs)
    // and builds the widgets. `owner` is the window that runs it modally.
    explicit DialogWindow(platform::CDialogEx& dialog, QWidget* owner = nullptr);
    ~DialogWindow() override;

    platform::CDialogEx& Dialog() const { return m_dialog; }
    // The widget of the first control with this number; null when none.
    QWidget* ControlWidget(int id) const;
    // The balloon shown last; null until one was shown.
    const Balloon* LastBalloon() const;
    // The dialog's background picture as the window tiles it; null when the
    // dialog has none. Until the first frame it may be just the part the
    // window shows.
    const QPixmap& Background() const { return m_background; }

    void ShowBalloon(int id, const QString& title, const QString& text, platform::BalloonIcon icon);
    void HideBalloon();

    // Shows what the model holds now, when it changed; finishes the window
    // when the dialog has ended.
    void Sync();
    // What an assistive technology does on the person's behalf (a click, a
    // selection, an edit): run on the model as the person's own input.
    void PersonAction(const std::function<void()>& action);

    // Runs something on the model as input of the person's, then shows the
    // result; nothing while the model is busy.
    void RunOnModel(const std::function<void()>& action);
    // Entries the program adds to the context menus this window shows: called
    // with the menu and where it opens, before it opens. Their actions do
    // their own work.
    using MenuAddition = std::function<void(QMenu& menu, const QPoint& globalPos)>;
    void SetMenuAddition(MenuAddition addition) { m_menuAddition = std::move(addition); }

signals:
    void Finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    ControlView* ViewOf(QWidget* widget) const;

    void Mirror();
    void MirrorWindow();
    void MirrorIcon();
    void MirrorBackground(QSize size);
    // The picture and its mirror images, two by two: tiled, its copies meet
    // without a seam. For a window a compositor holds larger than its
    // picture (a tiling compositor's tile); the window's own area still
    // shows the picture as it is.
    const QPixmap& MirroredBackground();
    // What the first frame does without, done as soon as it is on the screen.
    void AfterFirstFrame();
    void MirrorFocus();

    // Runs one piece of input on the model, then shows the result. Input that
    // arrives while the model is still busy with earlier input is dropped.
    template <class Action>
    void Deliver(Action action);
    void FocusFromWidget(const ControlView* view);
    void HandleKey(QWidget* target, const class QKeyEvent& event);
    void HandleLeftRelease(QWidget* target, bool inside);
    void HandleWidgetEdit(ControlView& view, const TextEdit& edit);
    void ShowSystemMenu(const QPoint& globalPos);
    void ShowEditMenu(const ControlView& view, const QPoint& globalPos);

    platform::CDialogEx& m_dialog;
    std::vector<std::unique_ptr<ControlView>> m_views;
    QPointer<Balloon> m_balloon;
    MenuAddition m_menuAddition;
    CompactStyle* m_compactStyle = nullptr;
    qreal m_scale = 1;  // how much the dialog is shrunk to fit the screen
    QPixmap m_background;
    QPixmap m_mirrored;
    qint64 m_mirroredOf = 0;  // cache key of the picture m_mirrored was made of
    int m_backgroundId = 0;
    bool m_backgroundPart = false;  // m_background is the top left of the picture only
    int m_iconId = 0;
    uint64_t m_shownRevision = 0;
    bool m_mirroring = false;
    bool m_busy = false;
    bool m_closeWhenIdle = false;  // closed while busy: close once the handler returns
    bool m_forwarding = false;
    bool m_finished = false;
    bool m_framed = false;  // the first frame was painted
};

}  // namespace qtfront
