#include "qt/views/Balloon.h"

#include <QAccessible>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "qt/accessible/AccessibleText.h"

namespace qtfront {

namespace {
// A balloon that nobody answers goes away by itself after a while.
constexpr int kTimeoutMs = 10000;
constexpr int kMaxTextWidth = 320;

// The buttons the balloon would hide: a quarter of a button or more, enough
// to hide its caption.
int Covered(const QRect& balloon, const QList<QRect>& buttons) {
    return static_cast<int>(std::count_if(buttons.begin(), buttons.end(), [&](const QRect& b) {
        const QRect common = b.intersected(balloon);
        return 4 * common.width() * common.height() >= b.width() * b.height();
    }));
}
}  // namespace

Balloon::Balloon(QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint),
      m_icon(new QLabel(this)),
      m_title(new QLabel(this)),
      m_text(new QLabel(this)),
      m_timeout(new QTimer(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 10, 8);
    layout->setHorizontalSpacing(6);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_icon, 0, 0);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_text, 1, 1);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &QWidget::hide);
}

void Balloon::ShowAt(QWidget* anchor, const QString& title, const QString& text, const QIcon& icon,
                     const QList<QRect>& buttons) {
    m_icon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
    m_icon->setVisible(!icon.isNull());
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_text->setText(text);
    // A message that fits stays on one line; only a longer one wraps, and
    // then at the widest.
    const int width = static_cast<int>(std::ceil(QFontMetricsF(m_text->font()).horizontalAdvance(text)));
    m_text->setWordWrap(width > kMaxTextWidth);
    m_text->setFixedWidth(std::min(width + 1, kMaxTextWidth));
    adjustSize();
    // A little in from the box's left edge, as a balloon tip points: under
    // the box, unless over it the balloon covers fewer buttons.
    QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 4, anchor->height()));
    QPoint above = anchor->mapToGlobal(QPoint(anchor->width() / 4, -height()));
    // Whole on the screen: over the box where the screen ends under it, and
    // moved in from a side edge.
    const QRect screen = anchor->screen()->availableGeometry();
    for (QPoint* p : {&below, &above})
        p->setX(std::clamp(p->x(), screen.left(), std::max(screen.left(), screen.right() + 1 - this->width())));
    const bool roomBelow = below.y() + height() <= screen.bottom() + 1;
    const bool roomAbove = above.y() >= screen.top();
    const bool up = roomAbove && (!roomBelow || Covered(QRect(above, size()), buttons) <
                                                    Covered(QRect(below, size()), buttons));
    move(up ? above : below);
    // A screen reader reads the warning out as it appears, and again for
    // each new warning the balloon already shown takes. Qt tells nothing of
    // a tooltip window that shows (only that it hides): the balloon tells it
    // itself, which reaches AT-SPI as its "showing" state set; the alert is
    // what other platforms' bridges sound.
    setAccessibleName(AccessibleText(title));
    setAccessibleDescription(AccessibleText(text));
    show();
    raise();
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    m_timeout->start(kTimeoutMs);
}

QString Balloon::Title() const { return m_title->text(); }

QString Balloon::Text() const { return m_text->text(); }

void Balloon::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Balloon::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    hide();
    if (event->button() == Qt::LeftButton) PassOn(event->globalPosition());
}

void Balloon::PassOn(const QPointF& globalPos) {
    QWidget* owner = parentWidget();
    if (!owner || !owner->isVisible()) return;
    // Controls that let the mouse through (labels, group frames) are passed
    // over, as the window passes them over itself.
    QWidget* target = owner->childAt(owner->mapFromGlobal(globalPos.toPoint()));
    if (!target) target = owner;
    const QPointF local = target->mapFromGlobal(globalPos);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, globalPos, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, globalPos, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace qtfront
