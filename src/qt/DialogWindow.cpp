/*
 * Shows a platform dialog model as a Qt window and keeps the two in step. The constructor builds
 * one widget per model control and keeps a View for each, pairing the control, its widget and what
 * was last mirrored. From model to widgets, Mirror copies the window rectangle, icon, background,
 * focus and each control's visibility, text, selection and check; Sync runs it only when the
 * model's revision differs from the one last shown. From widgets to model, an application-wide
 * event filter takes keys, left releases, file drops and context menus for this window and hands
 * them over through Deliver, which refuses to nest and ends with a Sync. Text a widget changes by
 * other means is diffed against the model and replayed as a selection followed by a Delete or a
 * paste, while m_mirroring keeps changes made by Mirror itself from being taken as input.
 */
#include "qt/DialogWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "platform/Message.h"
#include "qt/Artwork.h"
#include "qt/Balloon.h"
#include "qt/CompactStyle.h"
#include "qt/DialogFont.h"
#include "qt/EditMapping.h"
#include "qt/GroupFrame.h"
#include "qt/KeyInput.h"

namespace qtfront {

using namespace platform;

namespace {

QString ToQ(const std::u16string& text) { return QString::fromStdU16String(text); }

// A static control shows "&&" as "&" and takes a single "&" as the mark of
// its mnemonic; QLabel shows the text as it is.
QString StaticText(const std::u16string& caption) {
    QString shown;
    // Trace: "A&&B" gives "A&B", because the first '&' adds one '&' and skips the second; "&File"
    // gives "File", with the '&' dropped and the 'F' kept; a lone '&' at the end adds nothing.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') shown += QLatin1Char('&');
            ++i;
            if (i < caption.size() && caption[i] != u'&') shown += QChar(caption[i]);
            continue;
        }
        shown += QChar(caption[i]);
    }
    return shown;
}

Qt::Alignment TextAlignment(const CWnd& c) {
    // kCentred picks horizontal centring, otherwise left; kVCentred picks vertical centring,
    // otherwise top.
    Qt::Alignment a = c.HasStyle(kCentred) ? Qt::AlignHCenter : Qt::AlignLeft;
    return a | (c.HasStyle(kVCentred) ? Qt::AlignVCenter : Qt::AlignTop);
}

// Selection as anchor (where it started) and caret (where it ends).
struct Selection {
    int anchor;
    int caret;
    bool operator==(const Selection&) const = default;
};

// GetSel gives the ordered range; when the caret sits at its start, the selection runs backwards
// and the anchor is the end. Example: range (2,5) with caret 2 gives anchor 5, caret 2. An empty
// range gives anchor equal to caret.
Selection ModelSelection(const CWnd& c) {
    const auto [start, end] = c.GetSel();
    return {c.Caret() == start ? end : start, c.Caret()};
}

// Qt reports the selection's start and length; the anchor is whichever end the cursor is not at.
// Example: selectionStart 3, four characters selected, cursor 3, gives anchor 7 and caret 3.
Selection LineEditSelection(const QLineEdit& e) {
    const int caret = e.cursorPosition();
    if (!e.hasSelectedText()) return {caret, caret};
    const int start = e.selectionStart();
    const int end = start + e.selectedText().size();
    return {caret == start ? end : start, caret};
}

// The local files a drag carries; none for a drag of text.
std::vector<std::u16string> DraggedFiles(const QMimeData* data) {
    // Only URLs naming local files are kept, so an empty result means the drag is left to the
    // widgets.
    std::vector<std::u16string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdU16String());
    return files;
}

// None gives a null icon, which Balloon::ShowAt hides along with its label.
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
    // The font decides the base units, and the model gets them before Create; BuildControls only
    // reads the model's controls after both have happened.
    const DialogTemplate& tmpl = dialog.Template();
    const QFont font = DialogFont(tmpl.pointSize);
    setFont(font);
    const QSize base = BaseUnits(font);
    m_dialog.SetBaseUnits(base.width(), base.height());
    m_dialog.Create();

    setWindowTitle(ToQ(tmpl.caption));
    setFocusPolicy(Qt::NoFocus);
    // Files dropped anywhere on the window go to the dialog; text dropped on
    // an edit box goes to the box.
    setAcceptDrops(tmpl.acceptsFiles);
    // A single compact style is shared by every check box and radio button; it is parented to the
    // window so that it is deleted with it, since setStyle does not take ownership.
    m_compactStyle = new CompactStyle;
    m_compactStyle->setParent(this);
    BuildControls();
    // FitCaptions measures the widgets' captions, so it must follow BuildControls.
    FitCaptions();

    // Placed in the middle of its owner, or of the screen, as dialogs open.
    const Rect r = m_dialog.GetWindowRect();
    const QRect area = owner ? owner->geometry() : screen()->availableGeometry();
    // Example: an area at 0,0 of 1000×800 has centre (499,399); a 400×300 dialog gets top-left
    // (299,249). The std::max calls keep the top-left from going above or left of the area.
    const QPoint topLeft = area.center() - QPoint(r.Width() / 2, r.Height() / 2);
    // Only the model is moved here; Mirror then applies the model's rectangle to the widget.
    m_dialog.MoveWindow(std::max(area.left(), topLeft.x()), std::max(area.top(), topLeft.y()), r.Width(),
                        r.Height(), FALSE);
    Mirror();
    // An application-wide filter sees the events of every widget; eventFilter passes on those that
    // belong to other windows.
    qApp->installEventFilter(this);
}

DialogWindow::~DialogWindow() {
    qApp->removeEventFilter(this);
    delete m_balloon;
}

void DialogWindow::BuildControls() {
    for (const auto& control : m_dialog.Controls()) {
        QWidget* w = MakeWidget(*control);
        const ControlTemplate& t = control->Template();
        // The template's rectangle is in dialog units; MapDialogRect turns it into the pixel
        // rectangle the widget is given.
        const Rect r = m_dialog.MapDialogRect({t.x, t.y, t.x + t.width, t.y + t.height});
        if (t.kind == ControlKind::Icon) {
            // An icon control takes the size of the icon.
            w->setGeometry(r.left, r.top, 32, 32);
        } else {
            w->setGeometry(r.left, r.top, r.Width(), r.Height());
        }
        // The scrolled-to-bottom count is recorded at build time, so MirrorControl scrolls only
        // when the count changes later.
        m_views.push_back({control.get(), w, control->ScrolledToBottomCount()});
    }
    // Frames lie under the controls they surround, whatever their order.
    for (auto& v : m_views)
        if (v.control->Kind() == ControlKind::GroupBox) v.widget->lower();
}

QWidget* DialogWindow::MakeWidget(const CWnd& c) {
    const QString caption = ToQ(c.GetWindowText());
    switch (c.Kind()) {
        case ControlKind::Edit: {
            // Every interactive widget takes focus only on a click. Keys never reach the widgets,
            // because eventFilter hands each key press to the model, and MirrorFocus moves Qt's
            // focus to follow the model.
            auto* e = new QLineEdit(this);
            e->setFrame(c.HasStyle(kBorder));
            if (c.HasStyle(kCentred)) e->setAlignment(Qt::AlignCenter);
            e->setTextMargins(0, 0, 0, 0);
            e->setFocusPolicy(Qt::ClickFocus);
            // Text that arrives other than by keys (an input method, a drop)
            // goes to the model once the widget is done with it.
            connect(e, &QLineEdit::textChanged, this, [this, e] {
                // Deferred with a zero timer, and IndexOf runs only when the timer fires; if the
                // widget by then matches the model, DiffText finds no change and HandleWidgetEdit
                // returns early.
                QTimer::singleShot(0, this, [this, e] { HandleWidgetEdit(IndexOf(e)); });
            });
            return e;
        }
        case ControlKind::MultiLineEdit: {
            auto* p = new QPlainTextEdit(this);
            p->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            // The vertical bar is always on with kVScroll and always off without it; there is
            // never a horizontal bar, since lines wrap anywhere.
            p->setVerticalScrollBarPolicy(c.HasStyle(kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            p->setFocusPolicy(Qt::ClickFocus);
            p->document()->setDocumentMargin(1);
            connect(p, &QPlainTextEdit::textChanged, this, [this, p] {
                QTimer::singleShot(0, this, [this, p] { HandleWidgetEdit(IndexOf(p)); });
            });
            return p;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* b = new QPushButton(caption, this);
            b->setAutoDefault(false);
            b->setDefault(c.Kind() == ControlKind::DefPushButton);
            b->setFocusPolicy(Qt::ClickFocus);
            return b;
        }
        case ControlKind::AutoCheckBox: {
            auto* b = new QCheckBox(caption, this);
            b->setStyle(m_compactStyle);
            b->setFocusPolicy(Qt::ClickFocus);
            return b;
        }
        case ControlKind::AutoRadioButton: {
            // The model keeps the groups and the checks.
            auto* b = new QRadioButton(caption, this);
            b->setStyle(m_compactStyle);
            // Every radio button is a child of this window, so Qt's auto-exclusivity would make
            // them all one group; it is turned off so that only the model's groups decide which
            // buttons are checked.
            b->setAutoExclusive(false);
            b->setFocusPolicy(Qt::ClickFocus);
            return b;
        }
        case ControlKind::GroupBox: {
            auto* g = new GroupFrame(caption, this);
            if (c.HasStyle(kCentred)) g->setAlignment(Qt::AlignHCenter);
            g->setFlat(c.HasStyle(kFlat));
            // Clicks on a frame pass through to the window, where HandleLeftRelease gives them to
            // the dialog as a release with no control.
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            g->setFocusPolicy(Qt::NoFocus);
            return g;
        }
        case ControlKind::Static:
        case ControlKind::Picture:
        case ControlKind::Icon: break;
    }
    // Statics show the background behind them, and clicks pass through them
    // to the dialog, as the platform's static controls do.
    auto* label = new QLabel(this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    const ControlTemplate& t = c.Template();
    if (c.Kind() == ControlKind::Picture) {
        // A picture is drawn once, at the application's pixel ratio; a missing resource leaves the
        // label empty.
        const QImage image = BitmapResource(t.resource);
        if (!image.isNull()) label->setPixmap(QPixmap::fromImage(image));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (c.Kind() == ControlKind::Icon) {
        const QIcon icon = IconResource(t.resource);
        if (!icon.isNull()) label->setPixmap(icon.pixmap(32, 32));
    } else {
        label->setText(StaticText(c.GetWindowText()));
        label->setAlignment(TextAlignment(c));
        // A centred-image static is one line; the others wrap at words.
        label->setWordWrap(!c.HasStyle(kVCentred));
    }
    return label;
}

// A check box or radio button whose caption does not fit its box grows to the
// right into free space, up to the next control or the dialog's edge.
void DialogWindow::FitCaptions() {
    // The right edge of the dialog, in pixels, is the farthest that any caption may grow.
    const int dialogRight = m_dialog.MapDialogRect({0, 0, m_dialog.Template().width, 0}).right;
    // The width the style gives the mark, plus the gap before its caption, is added to the
    // caption's text width.
    const int mark = m_compactStyle->pixelMetric(QStyle::PM_IndicatorWidth) +
                     m_compactStyle->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    for (auto& v : m_views) {
        const ControlKind kind = v.control->Kind();
        if (kind != ControlKind::AutoCheckBox && kind != ControlKind::AutoRadioButton) continue;
        auto* button = static_cast<QAbstractButton*>(v.widget);
        QRect box = button->geometry();
        const int need = mark + button->fontMetrics().horizontalAdvance(button->text());
        if (need <= box.width()) continue;
        int limit = dialogRight;
        for (const auto& other : m_views) {
            // Group frames are never limits, and neither is the box itself.
            if (&other == &v || other.control->Kind() == ControlKind::GroupBox) continue;
            const QRect o = other.widget->geometry();
            // Only controls that start at or past this box's right edge and share some of its rows
            // limit it. Example: a box at x 10, 60 wide, that needs 100, with a control at x 90
            // beside it, gets limit 89 and width max(60, min(100, 79)) = 79.
            if (o.left() >= box.left() + box.width() && o.top() <= box.bottom() && o.bottom() >= box.top())
                limit = std::min(limit, o.left() - 1);
        }
        box.setWidth(std::max(box.width(), std::min(need, limit - box.left())));
        button->setGeometry(box);
    }
}

int DialogWindow::IndexOf(QWidget* widget) const {
    // The walk goes up through parents because events can land on inner children, such as the
    // viewport of a QPlainTextEdit; it stops at the window, which gives -1.
    for (QWidget* w = widget; w && w != this; w = w->parentWidget())
        for (std::size_t i = 0; i < m_views.size(); ++i)
            if (m_views[i].widget == w) return static_cast<int>(i);
    return -1;
}

QWidget* DialogWindow::ControlWidget(int id) const {
    // The first view whose control has this id; null when none has it.
    for (const auto& v : m_views)
        if (v.control->GetDlgCtrlID() == id) return v.widget;
    return nullptr;
}

// ---- Model to widgets ------------------------------------------------------

void DialogWindow::Sync() {
    if (m_finished) return;
    // The end of the dialog is acted on once only: m_finished makes later calls return at once,
    // and Finished is emitted a single time.
    if (m_dialog.IsEnded()) {
        m_finished = true;
        HideBalloon();
        hide();
        emit Finished();
        return;
    }
    // An unchanged revision skips the whole mirror.
    if (m_dialog.Revision() != m_shownRevision) Mirror();
}

void DialogWindow::Mirror() {
    // While this is set, HandleWidgetEdit and moveEvent ignore the changes that mirroring itself
    // makes, such as the moveEvent raised by setGeometry.
    m_mirroring = true;
    m_shownRevision = m_dialog.Revision();
    MirrorWindow();
    MirrorFocus();
    for (auto& v : m_views) MirrorControl(v);
    m_mirroring = false;
}

void DialogWindow::MirrorWindow() {
    const Rect r = m_dialog.GetWindowRect();
    const QSize size(r.Width(), r.Height());
    // The size is fixed to the model's rectangle, so the person cannot resize the window;
    // setFixedSize is called only when the size differs.
    if (minimumSize() != size || maximumSize() != size) setFixedSize(size);
    const QPoint topLeft(r.left, r.top);
    if (geometry().topLeft() != topLeft) setGeometry(QRect(topLeft, size));

    if (m_dialog.Icon() != m_iconId) {
        m_iconId = m_dialog.Icon();
        setWindowIcon(IconResource(m_iconId));
    }
    if (m_dialog.BackgroundImage() != m_backgroundId) {
        m_backgroundId = m_dialog.BackgroundImage();
        // A picture that does not exist leaves the background as it was.
        const QImage image = BitmapResource(m_backgroundId);
        if (!image.isNull()) {
            m_background = QPixmap::fromImage(image);
            update();
        }
    }
}

void DialogWindow::MirrorFocus() {
    const int id = m_dialog.GetFocusId();
    QWidget* w = id ? ControlWidget(id) : nullptr;
    // An id of 0 leaves Qt's focus as it is; a control hidden in this window is not given the
    // focus.
    if (w && focusWidget() != w && w->isVisibleTo(this)) w->setFocus(Qt::OtherFocusReason);
}

void DialogWindow::MirrorControl(View& v) {
    const CWnd& c = *v.control;
    QWidget* w = v.widget;
    // Blocking signals keeps setText and setPlainText from raising textChanged, so mirrored text
    // never comes back as an edit.
    const QSignalBlocker blocker(w);
    // The two sides disagree exactly when isHidden equals IsWindowVisible; for example, a widget
    // that is hidden while the model shows it gets setVisible(true).
    if (w->isHidden() == c.IsWindowVisible()) w->setVisible(c.IsWindowVisible());

    switch (c.Kind()) {
        case ControlKind::Edit: {
            auto* e = static_cast<QLineEdit*>(w);
            const QString text = ToQ(c.GetWindowText());
            if (e->text() != text) e->setText(text);
            // Only single-line edit boxes take a per-control background colour.
            MirrorBackground(v);
            const Selection want = ModelSelection(c);
            if (LineEditSelection(*e) != want) {
                if (want.anchor == want.caret) e->setCursorPosition(want.caret);
                else e->setSelection(want.anchor, want.caret - want.anchor);
            }
            break;
        }
        case ControlKind::MultiLineEdit: {
            auto* p = static_cast<QPlainTextEdit*>(w);
            const std::u16string& model = c.GetWindowText();
            // The model's text and positions are converted to the shown form with ShownText and
            // ShownPosition; the input handlers convert back with ControlPosition.
            const QString text = ToQ(ShownText(model, true));
            if (p->toPlainText() != text) p->setPlainText(text);
            const Selection sel = ModelSelection(c);
            const int anchor = ShownPosition(model, true, sel.anchor);
            const int caret = ShownPosition(model, true, sel.caret);
            QTextCursor cursor = p->textCursor();
            if (cursor.anchor() != anchor || cursor.position() != caret) {
                cursor.setPosition(anchor);
                cursor.setPosition(caret, QTextCursor::KeepAnchor);
                p->setTextCursor(cursor);
            }
            // Each rise in the model's counter scrolls to the bottom once, even when the text has
            // not changed.
            if (c.ScrolledToBottomCount() != v.scrolledToBottom) {
                v.scrolledToBottom = c.ScrolledToBottomCount();
                p->verticalScrollBar()->setValue(p->verticalScrollBar()->maximum());
            }
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::AutoCheckBox:
        case ControlKind::AutoRadioButton: {
            auto* b = static_cast<QAbstractButton*>(w);
            const QString text = ToQ(c.GetWindowText());
            if (b->text() != text) b->setText(text);
            // Only check boxes and radio buttons are checkable; any state other than BST_CHECKED
            // shows as unchecked.
            if (b->isCheckable() && b->isChecked() != (c.GetCheck() == BST_CHECKED))
                b->setChecked(c.GetCheck() == BST_CHECKED);
            break;
        }
        case ControlKind::GroupBox: {
            auto* g = static_cast<QGroupBox*>(w);
            const QString text = ToQ(c.GetWindowText());
            if (g->title() != text) g->setTitle(text);
            break;
        }
        case ControlKind::Static: {
            auto* l = static_cast<QLabel*>(w);
            const QString text = StaticText(c.GetWindowText());
            if (l->text() != text) l->setText(text);
            break;
        }
        case ControlKind::Picture:
        case ControlKind::Icon: break;
    }
}

void DialogWindow::MirrorBackground(View& v) {
    // The colour is cached in the view, so the palette is touched only when it changes.
    // kDefaultColour restores the application's Base colour; any other value is taken as RGB, made
    // fully opaque by setting the top byte.
    const uint32_t colour = m_dialog.ControlBackground(v.control->GetDlgCtrlID());
    if (colour == v.background) return;
    v.background = colour;
    QPalette palette = v.widget->palette();
    palette.setColor(QPalette::Base, colour == CDialogEx::kDefaultColour
                                         ? QApplication::palette(v.widget).color(QPalette::Base)
                                         : QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour)));
    v.widget->setPalette(palette);
}

// ---- Desktop services shown in this window ---------------------------------

void DialogWindow::ShowBalloon(int id, const QString& title, const QString& text, BalloonIcon icon) {
    QWidget* anchor = ControlWidget(id);
    // An id without a widget shows nothing. The balloon is created on first use and reused after
    // that.
    if (!anchor) return;
    if (!m_balloon) m_balloon = new Balloon(this);
    m_balloon->ShowAt(anchor, title, text, BalloonIconFor(icon, style()));
}

// Null until the first balloon is shown.
const Balloon* DialogWindow::LastBalloon() const { return m_balloon.data(); }

void DialogWindow::HideBalloon() {
    if (m_balloon) m_balloon->hide();
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPos) {
    const CMenu* systemMenu = m_dialog.GetSystemMenu(FALSE);
    // Without a system menu, the right-click shows nothing.
    if (!systemMenu) return;
    QMenu menu(this);
    for (const auto& item : systemMenu->Items()) {
        if (item.flags & MF_SEPARATOR) {
            // The desktop's own window commands are not in this menu, so a
            // separator in front of the first item would separate nothing.
            if (!menu.isEmpty()) menu.addSeparator();
            continue;
        }
        // The command id travels in the action's data and is read back once a choice is made.
        menu.addAction(ToQ(item.text))->setData(item.id);
    }
    if (menu.isEmpty()) return;
    if (QAction* chosen = menu.exec(globalPos)) {
        const UINT id = chosen->data().toUInt();
        // A choice made while the model is busy or finished is dropped.
        Deliver([&] { m_dialog.PersonSysCommand(id); });
    }
}

// ---- Input to the model ----------------------------------------------------

template <class Action>
void DialogWindow::Deliver(Action action) {
    // A call that arrives while another is running, or after the dialog has ended, is dropped, not
    // queued; m_busy is cleared before the closing Sync, so the mirror runs outside the action.
    if (m_busy || m_finished) return;
    m_busy = true;
    action();
    m_busy = false;
    Sync();
}

void DialogWindow::FocusFromWidget(int index) {
    if (index < 0) return;
    const CWnd& c = *m_views[static_cast<std::size_t>(index)].control;
    // Only edits and buttons take the focus, and the model is told only when its focus differs.
    if ((c.IsEdit() || c.IsButton()) && m_dialog.GetFocusId() != c.GetDlgCtrlID())
        m_dialog.PersonFocus(c.GetDlgCtrlID());
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Events for widgets of other windows pass through untouched.
    if (widget->window() != this) return false;

    switch (event->type()) {
        case QEvent::KeyPress:
            HideBalloon();
            // Each key press in this window is consumed and given to the model; releases are
            // swallowed as well, so no widget handles keys itself.
            HandleKey(widget, *static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::KeyRelease: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            HideBalloon();
            // Presses reach the widget, except while the model is busy.
            return m_busy;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // m_forwarding lets the release that this filter re-sends to the widget pass through;
            // releases of other buttons are not taken.
            if (m_forwarding || mouse->button() != Qt::LeftButton) return false;
            if (m_busy) return true;
            // Whether the release was inside the widget is decided before the widget handles it.
            const bool inside = widget->rect().contains(mouse->position().toPoint());
            // The widget finishes the press first (caret, selection, button
            // state); then the model hears of the release.
            QPointer<QWidget> guard(widget);
            m_forwarding = true;
            QCoreApplication::sendEvent(widget, event);
            m_forwarding = false;
            // The guard is null when the widget was deleted while handling its release, and then
            // the model hears nothing.
            if (guard) HandleLeftRelease(widget, inside);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // A drag without local files, such as text, is left for the edit boxes.
            if (DraggedFiles(drag->mimeData()).empty()) return false;
            // The drag is consumed even when it is refused, so no widget takes the files.
            if (m_dialog.Template().acceptsFiles && !m_busy) drag->acceptProposedAction();
            else drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::u16string> files = DraggedFiles(drop->mimeData());
            if (files.empty()) return false;
            // Files dropped on a dialog that takes none are consumed with no effect.
            if (!m_dialog.Template().acceptsFiles) return true;
            drop->acceptProposedAction();
            // The drop point is given in window coordinates.
            const QPoint at = widget->mapTo(this, drop->position().toPoint());
            Deliver([&] { m_dialog.PersonDropFiles(files, at.x(), at.y(), true); });
            return true;
        }
        case QEvent::ContextMenu:
            HideBalloon();
            // Any context menu in this window, on an edit box as well, shows the dialog's system
            // menu in place of Qt's own.
            ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default: return false;
    }
}

void DialogWindow::HandleKey(QWidget* target, const QKeyEvent& event) {
    const KeyInput input = TranslateKey(event.key(), event.modifiers(), event.text());
    if (input.kind == KeyInput::None) return;
    // The index is taken before Deliver, and FocusFromWidget runs first, so the key goes to the
    // control whose widget received it.
    const int index = IndexOf(target);
    Deliver([&] {
        FocusFromWidget(index);
        switch (input.kind) {
            case KeyInput::Key: m_dialog.PersonKey(input.vk, input.ctrl, input.shift); break;
            case KeyInput::Type:
                // Each UTF-16 unit is typed on its own, so a surrogate pair makes two calls.
                for (const char16_t c : input.text.toStdU16String()) m_dialog.PersonType(c);
                break;
            case KeyInput::Paste:
                m_dialog.PersonPaste(ToControlLineBreaks(QGuiApplication::clipboard()->text().toStdU16String()));
                break;
            case KeyInput::Copy:
                // The model hears Ctrl+C first; the clipboard is then filled from the model's
                // selection.
                m_dialog.PersonKey('C', true, false);
                CopySelection();
                break;
            case KeyInput::Cut:
                m_dialog.PersonKey('X', true, false);
                if (CopySelection()) {
                    // GetFocus is not null here, since CopySelection returns true only for a
                    // focused edit box.
                    m_dialog.GetFocus()->EditKey(VK_DELETE, false);
                    m_dialog.Touch();
                }
                break;
            case KeyInput::None: break;
        }
    });
}

// Puts the selected text of the focused box on the clipboard; false when
// nothing is selected.
bool DialogWindow::CopySelection() {
    const CWnd* focus = m_dialog.GetFocus();
    if (!focus || !focus->IsEdit()) return false;
    const auto [start, end] = focus->GetSel();
    if (start == end) return false;
    // Example: a selection (3,7) copies the four units that start at index 3.
    const std::u16string selected =
        focus->GetWindowText().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    QGuiApplication::clipboard()->setText(ToQ(ToDesktopLineBreaks(selected)));
    return true;
}

void DialogWindow::HandleLeftRelease(QWidget* target, bool inside) {
    const int index = IndexOf(target);
    Deliver([&] {
        // An index below 0 means the window itself, or a frame that lets clicks through.
        if (index < 0) {
            // On the dialog itself; clicks on statics pass through to it.
            m_dialog.PersonMouseUp(0);
            return;
        }
        const View& v = m_views[static_cast<std::size_t>(index)];
        CWnd& c = *v.control;
        const int id = c.GetDlgCtrlID();
        if (c.Kind() == ControlKind::Edit) {
            // The widget has already applied the press, so its selection is given to the model
            // before the mouse-up.
            const Selection sel = LineEditSelection(*static_cast<QLineEdit*>(v.widget));
            m_dialog.PersonSelect(id, sel.anchor, sel.caret);
            m_dialog.PersonMouseUp(id);
        } else if (c.Kind() == ControlKind::MultiLineEdit) {
            const QTextCursor cursor = static_cast<QPlainTextEdit*>(v.widget)->textCursor();
            const std::u16string& text = c.GetWindowText();
            // Widget positions are converted back to model positions before the model sees them.
            m_dialog.PersonSelect(id, ControlPosition(text, true, cursor.anchor()),
                                  ControlPosition(text, true, cursor.position()));
            m_dialog.PersonMouseUp(id);
        } else if (c.IsButton() && inside) {
            m_dialog.PersonClick(id);
        } else if (c.IsButton()) {
            // Released outside the button: it took the focus, but no click.
            m_dialog.PersonFocus(id);
            m_dialog.PersonMouseUp(id);
        } else {
            // A static control: the dialog gets the release.
            m_dialog.PersonMouseUp(0);
        }
        m_dialog.Touch();
    });
}

void DialogWindow::HandleWidgetEdit(int index) {
    // Changes made while mirroring, and widgets that belong to no view, are ignored.
    if (index < 0 || m_mirroring) return;
    const View& v = m_views[static_cast<std::size_t>(index)];
    CWnd& c = *v.control;
    const bool multiLine = c.IsMultiLine();
    const std::u16string& model = c.GetWindowText();
    const QString now = multiLine ? static_cast<QPlainTextEdit*>(v.widget)->toPlainText()
                                  : static_cast<QLineEdit*>(v.widget)->text();
    // DiffText yields one replaced range. Example: start 2, end 4 and nothing inserted makes the
    // model select 2..4 and then hear Delete.
    const TextEdit edit = DiffText(ShownText(model, multiLine), now.toStdU16String());
    // When nothing changed, as when the widget already matches the model, nothing is sent.
    if (edit.start == edit.end && edit.inserted.empty()) return;
    const int start = ControlPosition(model, multiLine, edit.start);
    const int end = ControlPosition(model, multiLine, edit.end);
    const std::u16string inserted = multiLine ? ToControlLineBreaks(edit.inserted) : edit.inserted;
    Deliver([&] {
        FocusFromWidget(index);
        c.SetSel(start, end);
        if (inserted.empty()) m_dialog.PersonKey(VK_DELETE);
        else m_dialog.PersonPaste(inserted);
    });
    // Whatever the model refused, the widget shows what the model holds.
    m_shownRevision = 0;
    Sync();
}

// ---- Window events ---------------------------------------------------------

void DialogWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a background picture, the window's palette colour fills the window.
    if (!m_background.isNull()) painter.drawTiledPixmap(rect(), m_background);
    else painter.fillRect(rect(), palette().window());
    m_dialog.Paint();
    // Queued, so that any mirroring happens after paintEvent has returned, never during the paint.
    QMetaObject::invokeMethod(this, &DialogWindow::Sync, Qt::QueuedConnection);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is a system command the dialog may refuse.
    if (!m_dialog.IsEnded() && !m_busy) m_dialog.PersonSysCommand(SC_CLOSE);
    event->setAccepted(m_dialog.IsEnded());
    Sync();
}

void DialogWindow::moveEvent(QMoveEvent*) {
    // Moves caused by Mirror are ignored; only moves made by the desktop reach the model, and only
    // when the position differs.
    if (m_mirroring) return;
    // The desktop moved the window: the model's rectangle follows.
    const Rect r = m_dialog.GetWindowRect();
    const QPoint at = geometry().topLeft();
    if (at != QPoint(r.left, r.top)) m_dialog.MoveWindow(at.x(), at.y(), r.Width(), r.Height(), FALSE);
}

void DialogWindow::changeEvent(QEvent* event) {
    // Minimising or restoring the window sets the model's iconic state.
    if (event->type() == QEvent::WindowStateChange) m_dialog.SetIconic(isMinimized());
    QWidget::changeEvent(event);
}

}  // namespace qtfront
