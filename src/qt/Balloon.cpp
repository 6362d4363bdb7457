#include "qt/Balloon.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace qtfront {

namespace {
// A balloon that nobody answers goes away by itself after a while.
constexpr int kTimeoutMs = 10000;
constexpr int kMaxTextWidth = 320;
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
    m_text->setWordWrap(true);
    m_text->setMaximumWidth(kMaxTextWidth);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 10, 8);
    layout->setHorizontalSpacing(6);
    layout->addWidget(m_icon, 0, 0);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_text, 1, 1);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &QWidget::hide);
}

void Balloon::ShowAt(QWidget* anchor, const QString& title, const QString& text, const QIcon& icon) {
    m_icon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
    m_icon->setVisible(!icon.isNull());
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_text->setText(text);
    // One line when the message is short; wrapped at the widest otherwise.
    m_text->setMinimumWidth(std::min(m_text->fontMetrics().horizontalAdvance(text), kMaxTextWidth));
    adjustSize();
    // Under the box, a little in from its left edge, as a balloon tip points.
    move(anchor->mapToGlobal(QPoint(anchor->width() / 4, anchor->height())));
    show();
    raise();
    m_timeout->start(kTimeoutMs);
}

QString Balloon::Title() const { return m_title->text(); }

QString Balloon::Text() const { return m_text->text(); }

}  // namespace qtfront
