#include "qt/window/DialogWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "platform/Message.h"
#include "qt/accessible/AccessibleFactory.h"
#include "qt/desktop/Artwork.h"
#include "qt/views/Balloon.h"
#include "qt/window/CompactStyle.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogFont.h"
#include "qt/views/KeyInput.h"
#include "qt/desktop/MenuRun.h"
#include "qt/window/ScreenPlacement.h"
#include "qt/desktop/Translation.h"
#include "qt/window/FixedSizeWindow.h"
#include "qt/window/MirroredTile.h"

namespace qtfront {

using namespace platform;

namespace {

// The icon waits for the first frame at most this long (a window that opens
// minimised paints none).
constexpr int kIconLateMs = 250;

// Room the desktop's frame and title bar take around a window, at most.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// The local files a drag carries; none for a drag of text.
std::vector<std::u16string> DraggedFiles(const QMimeData* data) {
    std::vector<std::u16string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdU16String());
    return files;
}

QIcon BalloonIconFor(BalloonIcon icon, const QStyle* style) {
    switch (icon) {
        case BalloonIcon::Info: return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case BalloonIcon::Warning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case BalloonIcon::Error: return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case BalloonIcon::None: break;
    }
    return {};
}

}  // namespace

DialogWindow::DialogWindow(CDialogEx& dialog, QWidget* owner)
    : QWidget(owner, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint |
                         (owner ? Qt::Dialog : Qt::Window | Qt::WindowMinimizeButtonHint)),
      m_dialog(dialog) {
    const DialogTemplate& tmpl = dialog.Template();
    QFont font = DialogFont(tmpl.pointSize);
    QSizeF base = BaseUnits(font);
    // A dialog larger than the screen is laid out smaller, whole on it.
    const QSize screenRoom = screen()->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
    m_scale = FitDialog(font, base, QSize(tmpl.width, tmpl.height), screenRoom, screen()->devicePixelRatio());
    setFont(font);
    m_dialog.SetBaseUnits(base.width(), base.height());
    m_dialog.Create();

    setWindowTitle(UiText(tmpl.caption));
    setFocusPolicy(Qt::NoFocus);
    // Files dropped anywhere on the window go to the dialog; text dropped on
    // an edit box goes to the box.
    setAcceptDrops(tmpl.acceptsFiles);
    InstallAccessibleFactory();
    KeepFixedSize(this);
    m_compactStyle = new CompactStyle(m_scale);
    m_compactStyle->setParent(this);
    BuildControls();

    // Placed in the middle of its owner, or of the screen, as dialogs open.
    const Rect r = m_dialog.GetWindowRect();
    const QRect area = owner ? owner->geometry() : screen()->availableGeometry();
    const QPoint centred = area.center() - QPoint(r.Width() / 2, r.Height() / 2);
    // A window larger than its owner still opens on the screen.
    const QPoint topLeft =
        KeptOnScreen(*this, QRect(QPoint(std::max(area.left(), centred.x()), std::max(area.top(), centred.y())),
                                  QSize(r.Width(), r.Height())));
    m_dialog.MoveWindow(topLeft.x(), topLeft.y(), r.Width(), r.Height(), FALSE);
    Mirror();
    qApp->installEventFilter(this);
}

DialogWindow::~DialogWindow() {
    qApp->removeEventFilter(this);
    delete m_balloon;
}

void DialogWindow::BuildControls() {
    const ControlView::Context context{m_dialog, this, m_compactStyle,
                                       [this](ControlView& view, const TextEdit& edit) {
                                           HandleWidgetEdit(view, edit);
                                       },
                                       m_scale};
    for (const auto& control : m_dialog.Controls()) {
        std::unique_ptr<ControlView> view = ControlView::Create(*control, context);
        view->Place(view->TemplateRect(*control));
        m_views.push_back(std::move(view));
    }
    const int right = m_dialog.MapDialogRect({0, 0, m_dialog.Template().width, 0}).right;
    for (const auto& view : m_views) view->Fit(m_views, right);
}

ControlView* DialogWindow::ViewOf(QWidget* widget) const {
    for (QWidget* w = widget; w && w != this; w = w->parentWidget())
        for (const auto& view : m_views)
            if (view->Widget() == w) return view.get();
    return nullptr;
}

QWidget* DialogWindow::ControlWidget(int id) const {
    for (const auto& view : m_views)
        if (view->Control().GetDlgCtrlID() == id) return view->Widget();
    return nullptr;
}

// ---- Model to widgets ------------------------------------------------------

void DialogWindow::Sync() {
    if (m_finished) return;
    if (m_dialog.IsEnded()) {
        m_finished = true;
        HideBalloon();
        hide();
        emit Finished();
        return;
    }
    if (m_dialog.Revision() != m_shownRevision) Mirror();
}

void DialogWindow::Mirror() {
    m_mirroring = true;
    m_shownRevision = m_dialog.Revision();
    MirrorWindow();
    MirrorFocus();
    for (const auto& view : m_views) view->Mirror();
    m_mirroring = false;
}

void DialogWindow::MirrorWindow() {
    Rect r = m_dialog.GetWindowRect();
    const QSize size(r.Width(), r.Height());
    if (FixedWindowSize(this) != size) {
        // A window that grows is moved back onto the screen where it may
        // place itself; the dialog's rectangle follows, as after a move.
        const QPoint kept = KeptOnScreen(*this, QRect(r.left, r.top, r.Width(), r.Height()));
        if (isVisible() && kept != QPoint(r.left, r.top)) {
            m_dialog.MoveWindow(kept.x(), kept.y(), r.Width(), r.Height(), FALSE);
            r = m_dialog.GetWindowRect();
        }
        SetFixedWindowSize(this, size);
    }
    const QPoint topLeft(r.left, r.top);
    if (geometry().topLeft() != topLeft) setGeometry(QRect(topLeft, size));

    MirrorIcon();
    MirrorBackground(size);
}

void DialogWindow::MirrorBackground(QSize size) {
    const QSize tile = m_background.deviceIndependentSize().toSize();
    const bool outgrown = m_backgroundPart && (size.width() > tile.width() || size.height() > tile.height());
    if (m_dialog.BackgroundImage() == m_backgroundId && !outgrown) return;
    m_backgroundId = m_dialog.BackgroundImage();
    // Until the first frame is on the screen, the part of the picture the
    // window shows will do, unless the whole is painted already: with the
    // panel collapsed, about half of it.
    QImage image;
    if (!m_framed && !BitmapResourceReady(m_backgroundId)) image = BitmapResourcePart(m_backgroundId, size);
    m_backgroundPart = !image.isNull();
    if (!m_backgroundPart) image = BitmapResource(m_backgroundId);
    m_background = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    // A number with no picture is the program's fault: say so, and show the
    // plain window colour rather than the old picture.
    if (m_background.isNull()) qCritical("bitwright: no background picture %d", m_backgroundId);
    update();
}

const QPixmap& DialogWindow::MirroredBackground() {
    if (m_mirrored.isNull() || m_mirroredOf != m_background.cacheKey()) {
        m_mirrored = MirroredTile(m_background);
        m_mirroredOf = m_background.cacheKey();
    }
    return m_mirrored;
}

void DialogWindow::MirrorIcon() {
    // The icon is painted in seven sizes and handed to the desktop in each:
    // the window's own first frame does without it.
    if (!m_framed || m_dialog.Icon() == m_iconId) return;
    m_iconId = m_dialog.Icon();
    setWindowIcon(IconResource(m_iconId));
}

void DialogWindow::AfterFirstFrame() {
    if (m_framed) return;
    m_framed = true;
    MirrorIcon();
    // The same pixels where the part was: nothing to paint again.
    if (m_backgroundPart) m_background = QPixmap::fromImage(BitmapResource(m_backgroundId));
    m_backgroundPart = false;
}

void DialogWindow::MirrorFocus() {
    const int id = m_dialog.GetFocusId();
    QWidget* w = id ? ControlWidget(id) : nullptr;
    if (w && focusWidget() != w && w->isVisibleTo(this)) w->setFocus(Qt::OtherFocusReason);
}

// ---- Desktop services shown in this window ---------------------------------

void DialogWindow::ShowBalloon(int id, const QString& title, const QString& text, BalloonIcon icon) {
    QWidget* anchor = ControlWidget(id);
    if (!anchor) return;
    if (!m_balloon) m_balloon = new Balloon(this);
    QList<QRect> buttons;
    for (const auto& view : m_views) {
        const ControlKind kind = view->Control().Kind();
        QWidget* w = view->Widget();
        if ((kind == ControlKind::PushButton || kind == ControlKind::DefPushButton) && w->isVisible())
            buttons << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    m_balloon->ShowAt(anchor, title, text, BalloonIconFor(icon, style()), buttons);
}

const Balloon* DialogWindow::LastBalloon() const { return m_balloon.data(); }

void DialogWindow::HideBalloon() {
    if (m_balloon) m_balloon->hide();
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPos) {
    const CMenu* systemMenu = m_dialog.GetSystemMenu(FALSE);
    if (!systemMenu) return;
    QMenu menu(this);
    for (const auto& item : systemMenu->Items()) {
        if (item.flags & MF_SEPARATOR) {
            // The desktop's own window commands are not in this menu, so a
            // separator in front of the first item would separate nothing.
            if (!menu.isEmpty()) menu.addSeparator();
            continue;
        }
        menu.addAction(UiText(item.text))->setData(item.id);
    }
    if (menu.isEmpty()) return;
    if (m_menuAddition) m_menuAddition(menu, globalPos);
    if (QAction* chosen = RunMenu(menu, globalPos, this); chosen && chosen->data().isValid()) {
        const UINT id = chosen->data().toUInt();
        Deliver([&] { m_dialog.PersonSysCommand(id); });
    }
}

void DialogWindow::ShowEditMenu(const ControlView& view, const QPoint& globalPos) {
    const int id = view.Control().GetDlgCtrlID();
    // The box takes the focus as its menu opens, as the platform's does.
    Deliver([&] { m_dialog.PersonFocus(id); });
    if (m_finished) return;
    const std::u16string clipboard = ToControlLineBreaks(QGuiApplication::clipboard()->text().toStdU16String());
    struct Item {
        EditCommand command;
        const char* text;
        bool separatorAfter;
    };
    static constexpr Item kItems[] = {
        {EditCommand::Undo, "撤销(&U)", false}, {EditCommand::Redo, "重做(&R)", true},
        {EditCommand::Cut, "剪切(&T)", false},
        {EditCommand::Copy, "复制(&C)", false}, {EditCommand::Paste, "粘贴(&P)", false},
        {EditCommand::Delete, "删除(&D)", true}, {EditCommand::SelectAll, "全选(&A)", false},
    };
    QMenu menu(this);
    for (const Item& item : kItems) {
        QAction* action = menu.addAction(UiText(QString::fromUtf8(item.text)));
        action->setData(static_cast<int>(item.command));
        action->setEnabled(m_dialog.CanEditCommand(id, item.command, !clipboard.empty()));
        if (item.separatorAfter) menu.addSeparator();
    }
    if (m_menuAddition) m_menuAddition(menu, globalPos);
    if (QAction* chosen = RunMenu(menu, globalPos, this); chosen && chosen->data().isValid()) {
        const auto command = static_cast<EditCommand>(chosen->data().toInt());
        Deliver([&] { m_dialog.PersonEditCommand(id, command, clipboard); });
    }
}

// ---- Input to the model ----------------------------------------------------

template <class Action>
void DialogWindow::Deliver(Action action) {
    if (m_busy || m_finished) return;
    m_busy = true;
    action();
    m_busy = false;
    // Closed while the handler ran (the work it waited for was cancelled).
    if (m_closeWhenIdle && !m_dialog.IsEnded()) m_dialog.PersonSysCommand(SC_CLOSE);
    m_closeWhenIdle = false;
    Sync();
}

void DialogWindow::PersonAction(const std::function<void()>& action) {
    Deliver([&] {
        action();
        m_dialog.Touch();
    });
}

void DialogWindow::RunOnModel(const std::function<void()>& action) {
    Deliver([&] { action(); });
}

void DialogWindow::FocusFromWidget(const ControlView* view) {
    if (!view) return;
    const CWnd& c = view->Control();
    if ((c.IsEdit() || c.IsButton()) && m_dialog.GetFocusId() != c.GetDlgCtrlID())
        m_dialog.PersonFocus(c.GetDlgCtrlID());
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this) return false;

    switch (event->type()) {
        case QEvent::KeyPress:
            HideBalloon();
            HandleKey(widget, *static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::KeyRelease: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            HideBalloon();
            return m_busy;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_forwarding || mouse->button() != Qt::LeftButton) return false;
            if (m_busy) return true;
            const bool inside = widget->rect().contains(mouse->position().toPoint());
            // The widget finishes the press first (caret, selection, button
            // state); then the model hears of the release.
            QPointer<QWidget> guard(widget);
            m_forwarding = true;
            QCoreApplication::sendEvent(widget, event);
            m_forwarding = false;
            if (guard) HandleLeftRelease(widget, inside);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (DraggedFiles(drag->mimeData()).empty()) return false;
            if (m_dialog.Template().acceptsFiles && !m_busy) drag->acceptProposedAction();
            else drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::u16string> files = DraggedFiles(drop->mimeData());
            if (files.empty()) return false;
            if (!m_dialog.Template().acceptsFiles) return true;
            drop->acceptProposedAction();
            const QPoint at = widget->mapTo(this, drop->position().toPoint());
            Deliver([&] { m_dialog.PersonDropFiles(files, at.x(), at.y(), true); });
            return true;
        }
        case QEvent::ContextMenu: {
            HideBalloon();
            if (m_busy) return true;
            // Edit boxes have their own menu; everywhere else the window's
            // system menu stands in for the title bar's.
            const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
            const ControlView* view = ViewOf(widget);
            if (view && view->Control().IsEdit()) ShowEditMenu(*view, at);
            else ShowSystemMenu(at);
            return true;
        }
        default: return false;
    }
}

void DialogWindow::HandleKey(QWidget* target, const QKeyEvent& event) {
    // Once the keyboard is in use, the window shows where the focus is.
    if (!testAttribute(Qt::WA_KeyboardFocusChange)) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        update();
    }
    const KeyInput input = TranslateKey(event.key(), event.modifiers(), event.text());
    if (input.kind == KeyInput::None) return;
    const ControlView* view = ViewOf(target);
    Deliver([&] {
        FocusFromWidget(view);
        switch (input.kind) {
            case KeyInput::Key: m_dialog.PersonKey(input.vk, input.ctrl, input.shift); break;
            case KeyInput::Type:
                for (const char16_t c : input.text.toStdU16String()) m_dialog.PersonType(c);
                break;
            case KeyInput::Paste:
                m_dialog.PersonPaste(ToControlLineBreaks(QGuiApplication::clipboard()->text().toStdU16String()));
                break;
            case KeyInput::Copy: m_dialog.PersonCopy(); break;
            case KeyInput::Cut: m_dialog.PersonCut(); break;
            case KeyInput::None: break;
        }
    });
}

void DialogWindow::HandleLeftRelease(QWidget* target, bool inside) {
    ControlView* view = ViewOf(target);
    Deliver([&] {
        // On the dialog itself; clicks on statics pass through to it.
        if (!view) m_dialog.PersonMouseUp(0);
        else view->LeftReleased(inside);
        m_dialog.Touch();
    });
}

void DialogWindow::HandleWidgetEdit(ControlView& view, const TextEdit& edit) {
    // A box the window does not show takes no edits (an assistive
    // technology's): the edit would put the focus there.
    if (m_mirroring || !view.Widget()->isVisible()) return;
    Deliver([&] {
        FocusFromWidget(&view);
        m_dialog.PersonReplace(view.Control().GetDlgCtrlID(), edit.start, edit.end, edit.inserted);
    });
    // Whatever the model refused, the widget shows what the model holds.
    m_shownRevision = 0;
    Sync();
}

// ---- Window events ---------------------------------------------------------

void DialogWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isNull()) {
        painter.fillRect(rect(), palette().window());
    } else {
        const QSize picture = m_background.deviceIndependentSize().toSize();
        const bool held = width() > picture.width() || height() > picture.height();
        painter.drawTiledPixmap(rect(), held ? MirroredBackground() : m_background);
    }
    m_dialog.Paint();
    QMetaObject::invokeMethod(this, &DialogWindow::Sync, Qt::QueuedConnection);
    if (!m_framed) QMetaObject::invokeMethod(this, &DialogWindow::AfterFirstFrame, Qt::QueuedConnection);
}

void DialogWindow::showEvent(QShowEvent*) {
    if (!m_framed) QTimer::singleShot(kIconLateMs, this, &DialogWindow::AfterFirstFrame);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is a system command the dialog may refuse; while a
    // handler runs, it comes once the handler has returned.
    if (!m_dialog.IsEnded() && !m_busy) m_dialog.PersonSysCommand(SC_CLOSE);
    if (m_busy) m_closeWhenIdle = true;
    event->setAccepted(m_dialog.IsEnded());
    Sync();
}

void DialogWindow::moveEvent(QMoveEvent*) {
    // A balloon stays where its box was.
    HideBalloon();
    if (m_mirroring) return;
    // The desktop moved the window: the model's rectangle follows.
    const Rect r = m_dialog.GetWindowRect();
    const QPoint at = geometry().topLeft();
    if (at != QPoint(r.left, r.top)) m_dialog.MoveWindow(at.x(), at.y(), r.Width(), r.Height(), FALSE);
}

void DialogWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) m_dialog.SetIconic(isMinimized());
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) HideBalloon();
    QWidget::changeEvent(event);
}

}  // namespace qtfront
